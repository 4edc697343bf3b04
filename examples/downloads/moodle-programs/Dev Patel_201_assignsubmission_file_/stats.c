/*
 * Computes the mean and the range of an array.
 */
#include "stats.h"

double mean(const double *values, int count) {
  double sum = 0;
  for (int i = 0; i < count; i++) sum += values[i];
  return count > 0 ? sum / count : 0;
}

/* Needs count >= 1, as values[0] is read unconditionally. */
double spread(const double *values, int count) {
  double low = values[0], high = values[0];
  for (int i = 1; i < count; i++) {
    if (values[i] < low) low = values[i];
    if (values[i] > high) high = values[i];
  }
  return high - low;
}
