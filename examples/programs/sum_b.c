#include <stdio.h>

// adds up the numbers typed in
int main(void) {
    double x, sum = 0.0;
    int n = 0;
    while (scanf("%lf", &x) == 1) {
        sum += x;
        n++;
    }
    if (n > 0) {
        printf("sum %.2f mean %.2f\n", sum, sum / n);
    } else {
        printf("no numbers\n");
    }
    return 0;
}
