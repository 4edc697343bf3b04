#include <stdio.h>

/* Reads numbers until the end of input and prints their sum and mean. */
int main(void) {
    double value, total = 0.0;
    int count = 0;
    while (scanf("%lf", &value) == 1) {
        total += value;
        count++;
    }
    if (count > 0) {
        printf("sum %.2f mean %.2f\n", total, total / count);
    } else {
        printf("no numbers\n");
    }
    return 0;
}
