/*
 * Finds and prints the largest of five fixed scores, 9.
 */
#include <stdio.h>

int main(void) {
  int scores[5] = {3, 9, 4, 7, 1};
  int best = scores[0];
  for (int k = 1; k < 5; ++k)
    if (scores[k] > best) best = scores[k];
  printf("best %d\n", best);
  return 0;
}
