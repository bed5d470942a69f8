# Reference table for the autocorrelation tests.
#
# Writes acf_<name>.txt (the series, one value per line, 17 significant
# digits) and acf_<name>_ref.txt (lag and coefficient, one pair per line) for
# lags 1 to floor(n / 5). The statistics document divides each lag's sum of
# products by its own number of products, so its coefficient is R's acf
# times (n - 1) / (n - k).
#
# Run: Rscript make_acf.R   (in this folder)
set.seed(4711)
series <- list(
  ar24 = as.numeric(arima.sim(list(ar = 0.6), n = 24)),
  ar300 = as.numeric(arima.sim(list(ar = -0.4), n = 300)) * 10 + 100,
  walk6000 = cumsum(rnorm(6000)) / 5 + runif(6000)
)
for (name in names(series)) {
  x <- series[[name]]
  n <- length(x)
  lags <- n %/% 5
  writeLines(sprintf("%.17g", x), paste0("acf_", name, ".txt"))
  r <- acf(x, lag.max = lags, type = "correlation", plot = FALSE, demean = TRUE)$acf[-1]
  k <- seq_len(lags)
  coef <- r * (n - 1) / (n - k)
  writeLines(sprintf("%d %.17g", k, coef), paste0("acf_", name, "_ref.txt"))
}
