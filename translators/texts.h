// The texts of the translator library's string table, one list per target
// syntax: X(id, name, text). The lists give the ids their names for the
// package tables (`name` becomes a TextId constant in the package's
// namespace) and make the library's string table (strings.cpp), so that an
// id, its name and its text stand on one line.
#pragma once

// The display names of the 39 targets: X(id, number, text).
#define BRCAPP_APPLICATION_NAMES(X) \
  X(1, 0, "Orvanta")                \
  X(2, 1, "Carewick")               \
  X(3, 2, "Trelmo")                 \
  X(4, 3, "Dunmoss")                \
  X(5, 4, "Micro Saint")            \
  X(6, 5, "Kestwell")               \
  X(7, 6, "Quoril III")             \
  X(8, 7, "Trelmo Products")        \
  X(9, 8, "ManSim")                 \
  X(10, 9, "Witness")               \
  X(11, 10, "Palvorn")              \
  X(12, 11, "Taylor II")            \
  X(13, 12, "AweSim 2.0")           \
  X(14, 13, "FACTOR/AIM")           \
  X(15, 14, "Simple++")             \
  X(16, 15, "AutoMod")              \
  X(17, 16, "Yarrin")               \
  X(18, 17, "SIMAN")                \
  X(19, 18, "Arena")                \
  X(20, 19, "GPSS/H")               \
  X(21, 20, "Optima!")              \
  X(22, 21, "Strategizer")          \
  X(23, 22, "Workbench")            \
  X(24, 23, "Orca/VSE")             \
  X(25, 24, "Quest")                \
  X(57, 25, "Flenwick")             \
  X(211, 26, "Taylor ED")           \
  X(487, 27, "SLX")                 \
  X(616, 28, "iGrafx")              \
  X(617, 29, "AnyLogic")            \
  X(654, 30, "Flexsim 2.5")         \
  X(694, 31, "Enterprise Dynamics") \
  X(728, 32, "HighMAST")            \
  X(740, 33, "GoldSim")             \
  X(761, 34, "Crystal Ball")        \
  X(783, 35, "SimCad")              \
  X(798, 36, "RiskyProject")        \
  X(811, 37, "ShowFlow")            \
  X(840, 38, "Simio")

// What every translator writes for a distribution that holds no estimate.
#define BRCAPP_COMMON_TEXTS(X) X(26, kNoFit, "no fit")

// Carewick, Trelmo, Dunmoss and Flenwick.
#define BRCAPP_TRELMO_TEXTS(X)                                \
  X(27, kB, "B(")                                             \
  X(28, kBI, "BI(")                                           \
  X(29, kTruncU, "TRUNC(U(0.5,0.5)*(")                        \
  X(30, kPlusOneClose, "+1.))")                               \
  X(31, kER, "ER(")                                           \
  X(32, kE, "E(")                                             \
  X(33, kLnLnU, "*LN(LN(1./U(0.5,0.5)))")                     \
  X(34, kG, "G(")                                             \
  X(35, kGEO, "GEO(")                                         \
  X(36, kIG, "IG(")                                           \
  X(37, kLogisticTail, "*LN((1./U(0.5,0.5))-1.)")             \
  X(38, kLogLogisticTail, "*(1./((1./U(0.5,0.5))-1.))**(1./") \
  X(39, kL, "L(")                                             \
  X(40, kN, "N(")                                             \
  X(41, kParetoTail, "*(1./(1.-U(0.5,0.5)))**(1./")           \
  X(42, kUnsupported, "unsupported distribution")             \
  X(43, kP5, "P5(")                                           \
  X(44, kP6, "P6(")                                           \
  X(45, kP, "P(")                                             \
  X(46, kT, "T(")                                             \
  X(47, kU, "U(")                                             \
  X(48, kW, "W(")                                             \
  X(49, kLnLnOneMinusU, "*LN(LN(1./(1.-U(0.5,0.5))))")        \
  X(50, kJohnsonSBHead, "*(1./(1.+EXP(-(N(0.,1.)-")           \
  X(51, kClose3, ")))")                                       \
  X(55, kOpenRecip, "(1./")                                   \
  X(56, kInvWeibullTail, ")*(-LN(U(0.5,0.5)))**(-1./")

// Palvorn: the distribution names, by distribution index (0-20, 21-31).
#define BRCAPP_PALVORN_TEXTS(X)                 \
  X(58, kBeta, "Beta")                          \
  X(59, kBinomial, "Binomial")                  \
  X(60, kDiscreteUniform, "Integer Uniform")    \
  X(61, kErlang, "Erlang")                      \
  X(62, kExponential, "Exponential")            \
  X(63, kExtremeValueIA, "Extreme Value IA")    \
  X(64, kGamma, "Gamma")                        \
  X(65, kGeometric, "Geometric")                \
  X(66, kInverseGaussian, "Inverse Gaussian")   \
  X(67, kLogistic, "Logistic")                  \
  X(68, kLoglogistic, "LogLogistic")            \
  X(69, kLognormal, "LogNormal")                \
  X(70, kNegativeBinomial, "Negative Binomial") \
  X(71, kNormal, "Normal")                      \
  X(72, kPareto, "Pareto")                      \
  X(73, kPearson5, "Pearson Type 5")            \
  X(74, kPearson6, "Pearson Type 6")            \
  X(75, kPoisson, "Poisson")                    \
  X(76, kTriangular, "Triangular")              \
  X(77, kUniform, "Real Uniform")               \
  X(78, kWeibull, "Weibull")                    \
  X(82, kExtremeValueIB, "Extreme Value IB")    \
  X(83, kJohnsonSB, "Johnson SB")               \
  X(84, kJohnsonSU, "Johnson SU")               \
  X(85, kLaplace, "Laplace")                    \
  X(86, kRayleigh, "Rayleigh")                  \
  X(87, kInverseWeibull, "Inverse Weibull")     \
  X(88, kLogarithmic, "Logarithmic")            \
  X(89, kHypergeometric, "Hypergeometric")      \
  X(90, kChisquared, "Chi Squared")             \
  X(91, kPowerFunction, "Power Function")       \
  X(92, kCauchy, "Cauchy")

// Kestwell and Quoril III.
#define BRCAPP_KESTWELL_TEXTS(X)                            \
  X(93, kBET, "BET(")                                       \
  X(94, kINT, "INT(")                                       \
  X(95, kERL, "ERL(")                                       \
  X(96, kEXP, "EXP(")                                       \
  X(97, kLnLnU, "*LN(LN(1./UNI(0.,1.)))")                   \
  X(98, kGAM, "GAM(")                                       \
  X(99, kGEO, "GEO(")                                       \
  X(100, kLogisticTail, "*LN(1./UNI(0.,1.)-1.)")            \
  X(101, kLogLogisticTail, "*POWER(1./UNI(0.,1.)-1., -1./") \
  X(102, kLOG, "LOG(")                                      \
  X(103, kNOR, "NOR(")                                      \
  X(104, kUnsupported, "unsupported distribution")          \
  X(105, kParetoTail, "*POWER(1./(1.-UNI(0.,1.)), 1./")     \
  X(106, kRecipGAM, "1./GAM(")                              \
  X(107, kDivGAM, "/GAM(")                                  \
  X(108, kPOI, "POI(")                                      \
  X(109, kTRI, "TRI(")                                      \
  X(110, kUNI, "UNI(")                                      \
  X(111, kWEI, "WEI(")                                      \
  X(112, kLnLnOneMinusU, "*LN(LN(1./(1.-UNI(0.,1.))))")     \
  X(113, kJohnsonSBHead, "*(1./(1.+EXP(-(NOR(0.,1.)-")      \
  X(114, kClose3, ")))")                                    \
  X(118, kOpenRecip, "(1./")                                \
  X(119, kInvWeibullTail, ")*(-LN(UNI(0.,1.)))**(-1./")

// Witness.
#define BRCAPP_WITNESS_TEXTS(X)                           \
  X(149, kBETA, "BETA(")                                  \
  X(150, kStreamTail, ",1)")                              \
  X(151, kBINOMIAL, "BINOMIAL(")                          \
  X(152, kIUNIFORM, "IUNIFORM(")                          \
  X(153, kERLANG, "ERLANG(")                              \
  X(154, kNEGEXP, "NEGEXP(")                              \
  X(155, kGAMMA, "GAMMA(")                                \
  X(156, kLogLogisticTail, "*((1./RANDOM(1))-1.)**(-1./") \
  X(157, kLOGNORML, "LOGNORML(")                          \
  X(158, kNORMAL, "NORMAL(")                              \
  X(159, kParetoTail, "/((1.-RANDOM(1))**(1./")           \
  X(160, kRecipGAMMA, "1./GAMMA(")                        \
  X(161, kPOISSON, "POISSON(")                            \
  X(162, kUnsupported, "unsupported distribution")        \
  X(163, kTRIANGLE, "TRIANGLE(")                          \
  X(164, kUNIFORM, "UNIFORM(")                            \
  X(165, kWEIBULL, "WEIBULL(")

// ManSim.
#define BRCAPP_MANSIM_TEXTS(X)                                   \
  X(166, kBeta, "beta(")                                         \
  X(167, kUnsupported, "unsupported distribution")               \
  X(168, kGamma, "gamma(")                                       \
  X(169, kExponential, "exponential(")                           \
  X(170, kLogLogistic, "log-logistic(")                          \
  X(171, kLognormal, "lognormal(")                               \
  X(172, kNormal, "normal(")                                     \
  X(173, kPearson5, "pearson type 5(")                           \
  X(174, kTriangular, "triangular(")                             \
  X(175, kUniform, "uniform(")                                   \
  X(176, kWeibull, "weibull(")                                   \
  X(177, kJohnsonSB, "johnson SB(")                              \
  X(178, kNoShift, "ManSim does not support shift parameters. ") \
  X(179, kUseZero, "use 0 for lower bound")

// AweSim 2.0 and FACTOR/AIM: the same names in both lists, one procedure.
#define BRCAPP_AWESIM_TEXTS(X)                                \
  X(245, kBETA, "BETA(")                                      \
  X(246, kZeroTail, ",0)")                                    \
  X(247, kFloorU, "FLOOR(UNFRM(0,1,0)*(")                     \
  X(248, kPlusOneClose, "+1.))")                              \
  X(249, kERLANG, "ERLNG(")                                   \
  X(250, kEXPON, "EXPON(")                                    \
  X(251, kLogLogU, "*LOG(LOG(1./UNFRM(0,1,0)))")              \
  X(252, kGAMA, "GAMA(")                                      \
  X(253, kGeometricHead, "FLOOR(LOG(UNFRM(0,1,0))/LOG(1.-")   \
  X(254, kLogisticTail, "*LOG((1/UNFRM(0,1,0))-1.)")          \
  X(255, kUnsupported, "unsupported distribution")            \
  X(256, kLogLogisticTail, "*EXP(-LOG(1./UNFRM(0,1,0)-1.)/")  \
  X(257, kLOGN, "RLOGN(")                                     \
  X(258, kNORM, "RNORM(")                                     \
  X(259, kParetoTail, "*EXP(-LOG(1.-UNFRM(0,1,0))/")          \
  X(260, kRecipGAMA, "1./GAMA(")                              \
  X(261, kPOIS, "NPSSN(")                                     \
  X(262, kTRIA, "TRIAG(")                                     \
  X(263, kUNIF, "UNFRM(")                                     \
  X(264, kWEIB, "WEIBL(")                                     \
  X(286, kLogLogOneMinusU, "*LOG(LOG(1./(1.-UNFRM(0,1,0))))") \
  X(287, kJohnsonSBHead, "*(1./(1.+EXP(-(RNORM(0.,1.,0)-")    \
  X(288, kClose3, ")))")                                      \
  X(292, kOpenRecip, "(1./")                                  \
  X(293, kInvWeibullTail, ")*(-LOG(UNFRM(0,1,0)))** (-1./")

#define BRCAPP_FACTORAIM_TEXTS(X)                               \
  X(265, kBETA, "BETA(")                                        \
  X(266, kZeroTail, ",0)")                                      \
  X(267, kFloorU, "FLOOR(UNIFORM(0,1,0)*(")                     \
  X(268, kPlusOneClose, "+1.))")                                \
  X(269, kERLANG, "ERLANG(")                                    \
  X(270, kEXPON, "EXPONENTIAL(")                                \
  X(271, kLogLogU, "*LOG(LOG(1./UNIFORM(0,1,0)))")              \
  X(272, kGAMA, "GAMA(")                                        \
  X(273, kGeometricHead, "FLOOR(LOG(UNIFORM(0,1,0))/LOG(1.-")   \
  X(274, kLogisticTail, "*LOG((1./UNIFORM(0,1,0))-1.)")         \
  X(276, kUnsupported, "unsupported distribution")              \
  X(277, kLogLogisticTail, "*EXP(-LOG(1./UNIFORM(0,1,0)-1.)/")  \
  X(278, kLOGN, "LOGNORMAL(")                                   \
  X(279, kNORM, "NORMAL(")                                      \
  X(280, kParetoTail, "*EXP(-LOG(1.-UNIFORM(0,1,0))/")          \
  X(281, kRecipGAMA, "1./GAMA(")                                \
  X(282, kPOIS, "POISSON(")                                     \
  X(283, kTRIA, "TRIANGULAR(")                                  \
  X(284, kUNIF, "UNIFORM(")                                     \
  X(285, kWEIB, "WEIBULL(")                                     \
  X(294, kLogLogOneMinusU, "*LOG(LOG(1./(1.-UNIFORM(0,1,0))))") \
  X(295, kJohnsonSBHead, "*(1./(1.+EXP(-(NORMAL(0.,1.,0)-")     \
  X(296, kClose3, ")))")                                        \
  X(300, kOpenRecip, "(1./")                                    \
  X(301, kInvWeibullTail, ")*(-LOG(UNIFORM(0,1,0)))** (-1./")

// AutoMod.
#define BRCAPP_AUTOMOD_TEXTS(X)                                     \
  X(329, kBetaHead, "/(1.+(gamma")                                  \
  X(330, kBetaMiddle, ")/(gamma ")                                  \
  X(331, kFloorU, "floor((uniform 0.5, 0.5)*(")                     \
  X(332, kPlusOneClose, "+1.))")                                    \
  X(333, kGamma, "gamma")                                           \
  X(334, kExponential, "exponential")                               \
  X(335, kLogLogU, "*log(log(1./(uniform 0.5, 0.5)))")              \
  X(336, kUnsupported, "unsupported distribution")                  \
  X(337, kGeometricHead, "floor(log(uniform 0.5, 0.5)/log(1.-")     \
  X(338, kLogisticTail, "*log(1./(uniform 0.5, 0.5)-1.)")           \
  X(339, kLogLogisticTail, "*pow(1./(uniform 0.5, 0.5)-1., -1./")   \
  X(340, kLognormal, "lognormal")                                   \
  X(341, kNormal, "normal")                                         \
  X(342, kParetoTail, "*pow(1./(1.-(uniform 0.5, 0.5)), 1./")       \
  X(343, kRecipGamma, "1./(gamma")                                  \
  X(344, kTriangular, "triangular")                                 \
  X(345, kUniform, "uniform")                                       \
  X(346, kWeibull, "weibull")                                       \
  X(347, kLogLogOneMinusU, "*log(log(1./(1.-(uniform 0.5, 0.5))))") \
  X(348, kJohnsonSBHead, "*(1./(1.+exp(-((normal 0.,1.)-")          \
  X(349, kClose3, ")))")                                            \
  X(353, kOpenRecip, "(1./")                                        \
  X(354, kInvWeibullTail, ")*pow(-log((uniform 0.5, 0.5)), (-1./")

// SIMAN.
#define BRCAPP_SIMAN_TEXTS(X)                                \
  X(378, kBETA, "BETA(")                                     \
  X(379, kDISCRETE, "DISCRETE(")                             \
  X(380, kERLANG, "ERLANG(")                                 \
  X(381, kEXPONENTIAL, "EXPONENTIAL(")                       \
  X(382, kLnLnU, "*LN(LN(1./UNIFORM(0.,1.)))")               \
  X(383, kGAMMA, "GAMMA(")                                   \
  X(384, kLogisticTail, "*LN(1./UNIFORM(0.,1.)-1.)")         \
  X(385, kLogLogisticTail, "*(1./UNIFORM(0.,1.)-1.)**(-1./") \
  X(386, kLOGNORMAL, "LOGNORMAL(")                           \
  X(387, kNORMAL, "NORMAL(")                                 \
  X(388, kParetoTail, "*(1./(1.-UNIFORM(0.,1.)))**(1./")     \
  X(389, kUnsupported, "unsupported distribution")           \
  X(390, kRecipGAMMA, "1./GAMMA(")                           \
  X(391, kPOISSON, "POISSON(")                               \
  X(392, kTRIANGULAR, "TRIANGULAR(")                         \
  X(393, kUNIFORM, "UNIFORM(")                               \
  X(394, kWEIBULL, "WEIBULL(")                               \
  X(395, kLnLnOneMinusU, "*LN(LN(1./(1.-UNIFORM(0.,1.))))")  \
  X(396, kJohnsonSBHead, "*(1./(1.+EP(-(NORMAL(0.,1.)-")     \
  X(397, kClose3, ")))")                                     \
  X(398, kOpenRecip, "(1./")                                 \
  X(402, kInvWeibullTail, ")*(-LN(UNIFORM(0,1)))** (-1./")   \
  X(403, kDivGAMMA, ")/GAMMA(")

// Arena.
#define BRCAPP_ARENA_TEXTS(X)                             \
  X(404, kBETA, "BETA(")                                  \
  X(405, kDISC, "DISC(")                                  \
  X(406, kERLA, "ERLA(")                                  \
  X(407, kEXPO, "EXPO(")                                  \
  X(408, kLnLnU, "*LN(LN(1./UNIF(0.,1.)))")               \
  X(409, kGAMM, "GAMM(")                                  \
  X(410, kLogisticTail, "*LN(1./UNIF(0.,1.)-1.)")         \
  X(411, kLogLogisticTail, "*(1./UNIF(0.,1.)-1.)**(-1./") \
  X(412, kLOGN, "LOGN(")                                  \
  X(413, kNORM, "NORM(")                                  \
  X(414, kParetoTail, "*(1./(1.-UNIF(0.,1.)))**(1./")     \
  X(415, kUnsupported, "unsupported distribution")        \
  X(416, kRecipGAMM, "1./GAMM(")                          \
  X(417, kDivGAMM, ")/GAMM(")                             \
  X(418, kPOIS, "POIS(")                                  \
  X(419, kTRIA, "TRIA(")                                  \
  X(420, kUNIF, "UNIF(")                                  \
  X(421, kWEIB, "WEIB(")                                  \
  X(422, kLnLnOneMinusU, "*LN(LN(1./(1.-UNIF(0.,1.))))")  \
  X(423, kJOHN, "JOHN(")                                  \
  X(424, kOpenRecip, "(1./")                              \
  X(425, kInvWeibullTail, ")*(-LN(UNIF(0,1)))** (-1./")

// GPSS/H.
#define BRCAPP_GPSSH_TEXTS(X)                                   \
  X(426, kRVBETA, "RVBETA(1,")                                  \
  X(427, kRVBIN, "RVBIN(1,")                                    \
  X(428, kRVDUN, "RVDUN(1,")                                    \
  X(429, kRVERL, "RVERL(1,")                                    \
  X(430, kRVEXPO, "RVEXPO(1,")                                  \
  X(431, kRVEVB, "RVEVB(1,")                                    \
  X(432, kRVGAMMA, "RVGAMMA(1,")                                \
  X(433, kRVGEO, "RVGEO(1,")                                    \
  X(434, kRVIGAU, "RVIGAU(1,")                                  \
  X(435, kRVLGCT, "RVLGCT(1,")                                  \
  X(436, kLogLogisticTail, "*((1./RVUNI(1,0.5,1.))-1.)**(-1./") \
  X(437, kRVLNOR, "RVLNOR(1,")                                  \
  X(438, kRVNBIN, "RVNBIN(1,")                                  \
  X(439, kRVNORM, "RVNORM(1,")                                  \
  X(440, kParetoTail, "*(1./(1.-RVUNI(1,0.5,1.)))**(1./")       \
  X(441, kRVPT5, "RVPT5(1,")                                    \
  X(442, kRVPT6, "RVPT6(1,")                                    \
  X(443, kRVPSSN, "RVPSSN(1,")                                  \
  X(444, kRVTRI, "RVTRI(1,")                                    \
  X(445, kRVUNI, "RVUNI(1,")                                    \
  X(446, kUnsupported, "unsupported distribution")              \
  X(447, kRVWEIB, "RVWEIB(1,")                                  \
  X(448, kRVEVA, "RVEVA(1,")                                    \
  X(449, kRVJSB, "RVJSB(1,")                                    \
  X(450, kRVJSU, "RVJSU(1,")                                    \
  X(451, kRVLAP, "RVLAP(1,")                                    \
  X(452, kOpenRecip, "(1./")                                    \
  X(453, kInvWeibullTail, ")*(-LOG(RVUNI(1,0.5,1.)))** (-1./")

// SLX.
#define BRCAPP_SLX_TEXTS(X)                                        \
  X(454, kBeta, "rv_beta(1,")                                      \
  X(455, kBinomial, "rv_binomial(1,")                              \
  X(456, kDiscreteUniform, "rv_discrete_uniform(1,")               \
  X(457, kErlang, "rv_erlang(1,")                                  \
  X(458, kExpo, "rv_expo(1,")                                      \
  X(459, kExtremeValueB, "rv_extreme_value_b(1,")                  \
  X(460, kGamma, "rv_gamma(1,")                                    \
  X(461, kGeometric, "rv_geometric(1,")                            \
  X(462, kInverseGaussian, "rv_inverse_gaussian(1,")               \
  X(463, kLogistic, "rv_logistic(1,")                              \
  X(464, kLogLogistic, "rv_log_logistic(1,")                       \
  X(465, kLogNormal, "rv_log_normal(1,")                           \
  X(466, kNegativeBinomial, "rv_negative_binomial(1,")             \
  X(467, kNormal, "rv_normal(1,")                                  \
  X(468, kPareto, "rv_pareto(1,")                                  \
  X(469, kPearson5, "rv_pearson5(1,")                              \
  X(470, kPearson6, "rv_pearson6(1,")                              \
  X(471, kPoisson, "rv_poisson(1,")                                \
  X(472, kTriangular, "rv_triangular(1,")                          \
  X(473, kUniform, "rv_uniform(1,")                                \
  X(474, kUnsupported, "unsupported distribution")                 \
  X(475, kWeibull, "rv_weibull(1,")                                \
  X(476, kExtremeValueA, "rv_extreme_value_a(1,")                  \
  X(477, kBoundedJohnson, "rv_bounded_johnson(1,")                 \
  X(478, kUnboundedJohnson, "rv_unbounded_johnson(1,")             \
  X(479, kLaplace, "rv_laplace(1,")                                \
  X(480, kRayleigh, "rv_rayleigh(1,")                              \
  X(481, kOpenRecip, "(1./")                                       \
  X(482, kInvWeibullTail, ")*(-log(rv_uniform(1,0.,1.)))** (-1./") \
  X(483, kLogSeries, "rv_log_series(1,")                           \
  X(484, kChiSquare, "rv_chi_square(1,")                           \
  X(485, kPower, "rv_power(1,")                                    \
  X(486, kCauchy, "rv_cauchy(1,")

// Crystal Ball.
#define BRCAPP_CRYSTALBALL_TEXTS(X)                                                         \
  X(762, kBeta, "Beta, ")                                                                   \
  X(763, kBinomial, "Binomial, ")                                                           \
  X(764, kDiscreteUniform, "Discrete Uniform, ")                                            \
  X(765, kGamma, "Gamma, ")                                                                 \
  X(766, kExponential, "Exponential, ")                                                     \
  X(767, kMaximumExtreme, "Maximum extreme value, ")                                        \
  X(768, kGeometric, "Geometric, ")                                                         \
  X(769, kUnsupported,                                                                      \
    "unsupported distribution, create a Custom distribution using (FILE/EXPORT/EMPIRICAL)") \
  X(770, kLogistic, "Logistic, ")                                                           \
  X(771, kLognormal, "Lognormal, ")                                                         \
  X(772, kNegativeBinomial, "Negative Binomial, ")                                          \
  X(773, kNormal, "Normal, ")                                                               \
  X(774, kPareto, "Pareto, ")                                                               \
  X(775, kPoisson, "Poisson, ")                                                             \
  X(776, kTriangular, "Triangular, ")                                                       \
  X(777, kUniform, "Uniform, ")                                                             \
  X(778, kWeibull, "Weibull, ")                                                             \
  X(779, kMinimumExtreme, "Minimum extreme value, ")                                        \
  X(780, kHypergeometric, "Hypergeometric, ")                                               \
  X(781, kOffsetHead, "Use an offset cell = ")                                              \
  X(782, kOffsetTail, " + an assumption cell of ")

// RiskyProject.
#define BRCAPP_RISKYPROJECT_TEXTS(X)                                                      \
  X(799, kBeta, "Beta")                                                                   \
  X(800, kGamma, "Gamma")                                                                 \
  X(801, kExponential, "Exponential")                                                     \
  X(802, kGumbel, "Gumbel")                                                               \
  X(803, kLognormal, "Lognormal")                                                         \
  X(804, kNormal, "Normal")                                                               \
  X(805, kTriangular, "Triangular")                                                       \
  X(806, kUniform, "Uniform")                                                             \
  X(807, kRayleigh, "Rayleigh")                                                           \
  X(808, kUnsupported,                                                                    \
    "Unsupported distribution, RiskyProject supports Beta, Erlang, Exponential, Gamma, "  \
    "Lognormal, Normal, Triangular, Uniform, Extreme Value IA, Rayleigh, Power Function") \
  X(809, kNumericFailure, "0, 0, -1")                                                     \
  X(810, kOutOfRange,                                                                     \
    "Parameter is out of range for Risky Project, check documenation to properly scale data")

// Every list whose entries become TextId constants, for the string table.
#define BRCAPP_PACKAGE_TEXT_LISTS(X) \
  X(BRCAPP_COMMON_TEXTS)             \
  X(BRCAPP_TRELMO_TEXTS)             \
  X(BRCAPP_PALVORN_TEXTS)            \
  X(BRCAPP_KESTWELL_TEXTS)           \
  X(BRCAPP_WITNESS_TEXTS)            \
  X(BRCAPP_MANSIM_TEXTS)             \
  X(BRCAPP_AWESIM_TEXTS)             \
  X(BRCAPP_FACTORAIM_TEXTS)          \
  X(BRCAPP_AUTOMOD_TEXTS)            \
  X(BRCAPP_SIMAN_TEXTS)              \
  X(BRCAPP_ARENA_TEXTS)              \
  X(BRCAPP_GPSSH_TEXTS)              \
  X(BRCAPP_SLX_TEXTS)                \
  X(BRCAPP_CRYSTALBALL_TEXTS)        \
  X(BRCAPP_RISKYPROJECT_TEXTS)
