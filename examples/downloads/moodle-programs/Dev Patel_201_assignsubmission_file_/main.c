/*
 * Prints the mean and spread of five fixed marks.
 */
#include <stdio.h>
#include "stats.h"

int main(void) {
  double marks[] = {61, 74, 58, 90, 83};
  printf("mean %.1f, spread %.1f\n", mean(marks, 5), spread(marks, 5));
  return 0;
}
