# Limiting distribution function of the Anderson-Darling statistic A^2 from
# the goftest package (pAD with n = Inf, fast = FALSE: the series of the
# limiting distribution evaluated to full accuracy).
# Writes ad_cdf.csv (z, cdf) and ad_quantile.csv (p, z: qAD, the inverse)
# next to this script.
# Run: Rscript make_ad.R   (goftest 1.2.3)
library(goftest)
args <- commandArgs(trailingOnly = FALSE)
script <- sub("^--file=", "", args[grep("^--file=", args)])
here <- dirname(normalizePath(script))
z <- c(0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.75, 0.9, 1, 1.1, 1.25, 1.5,
       1.75, 1.933, 2, 2.25, 2.492, 2.75, 3, 3.07, 3.5, 3.857, 4, 4.5, 5, 5.5,
       6, 6.3, 6.6)
cdf <- pAD(z, n = Inf, fast = FALSE)
write.csv(data.frame(z = z, cdf = sprintf("%.15g", cdf)),
          file.path(here, "ad_cdf.csv"), row.names = FALSE, quote = FALSE)
p <- c(0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.95, 0.975, 0.99, 0.995)
q <- qAD(p, n = Inf, fast = FALSE)
write.csv(data.frame(p = p, z = sprintf("%.15g", q)),
          file.path(here, "ad_quantile.csv"), row.names = FALSE, quote = FALSE)
