/* Declares the two array statistics that main prints. */
double mean(const double *values, int count);
double spread(const double *values, int count);
