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
  X(92, kCauchy, "Cauchy")                      \
  X(79, kUnsupported, "unsupported distribution")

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

// The names match those of BRCAPP_AWESIM_TEXTS one for one, so a name added, renamed or dropped
// here needs the same change there. The ids keep no fixed distance between the two lists: kBETA
// goes from 245 to 265 (20 apart), kUnsupported from 255 to 276 (21) and kOpenRecip from 292 to
// 300 (8), so one id can't be computed from the other. Some texts are fragments that leave
// parentheses open: kFloorU opens two that kPlusOneClose closes, and kInvWeibullTail first closes
// the one from kOpenRecip, then leaves its own exponent open.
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

// Micro Saint.
#define BRCAPP_MICROSAINT_TEXTS(X)                        \
  X(120, kBeta, "beta(")                                  \
  X(121, kBinomial, "binomial(")                          \
  X(122, kDiscreteRect, "discreteRect(")                  \
  X(123, kGamma, "gamma(")                                \
  X(124, kExpon, "expon(")                                \
  X(125, kExtremeB, "extremeB(")                          \
  X(126, kGeometric, "geometric(")                        \
  X(127, kInvGaussian, "invGaussian(")                    \
  X(128, kLogistic, "logistic(")                          \
  X(129, kLogLogistic, "logLogistic(")                    \
  X(130, kLognormal, "lognormal(")                        \
  X(131, kNegBinomial, "negBinomial(")                    \
  X(132, kNormal, "normal(")                              \
  X(133, kPareto, "pareto(")                              \
  X(134, kPearsonT5, "pearsonT5(")                        \
  X(135, kPearsonT6, "pearsonT6(")                        \
  X(136, kPoisson, "poisson(")                            \
  X(137, kTriangular, "triangular(")                      \
  X(138, kRect, "rect(")                                  \
  X(139, kWeibull, "weibull(")                            \
  X(140, kUnsupported, "unsupported distribution")        \
  X(141, kExtremeA, "extremeA(")                          \
  X(142, kJohnsonSBHead, "*(1./(1.+exp(-(normal(0.,1.)-") \
  X(143, kClose3End, ")));")                              \
  X(147, kOpenRecip, "(1./")                              \
  X(148, kInvWeibullTail, ")*(-log(rect(0.5,0.)))**(-1./")

// Simple++.
#define BRCAPP_SIMPLEPP_TEXTS(X)                                    \
  X(302, kBetaHead, "/(1.+z_gamma(1,")                              \
  X(303, kBetaMiddle, ")/z_gamma(1,")                               \
  X(304, kFloorU, "floor(z_uniform(1,0.,1.)*(")                     \
  X(305, kPlusOneClose, "+1))")                                     \
  X(306, kErlang, "z_erlang(1,")                                    \
  X(307, kNegexp, "z_negexp(1,")                                    \
  X(308, kLogLogU, "*log(log(1./z_uniform(1,0.,1.)))")              \
  X(309, kGamma, "z_gamma(1,")                                      \
  X(310, kGeom, "z_geom(1,")                                        \
  X(311, kUnsupported, "unsupported distribution")                  \
  X(312, kLogisticTail, "*log(1./z_uniform(1,0.,1.)-1.)")           \
  X(313, kLogLogisticTail, "*pow(1./z_uniform(1,0.,1.)-1., -1./")   \
  X(314, kLognorm, "z_lognorm(1,")                                  \
  X(315, kNormal, "z_normal(1,")                                    \
  X(316, kParetoTail, "*pow(1./(1.-z_uniform(1,0.,1.)), 1./")       \
  X(317, kRecipGamma, "1./z_gamma(1,")                              \
  X(318, kTriangle, "z_triangle(1,")                                \
  X(319, kUniform, "z_uniform(1,")                                  \
  X(320, kWeibull, "z_weibull(1,")                                  \
  X(321, kLogLogOneMinusU, "*log(log(1./(1.-z_uniform(1,0.,1.))))") \
  X(322, kJohnsonSBHead, "*(1./(1.+exp(-(z_normal(1,0.,1.)-")       \
  X(323, kClose3, ")))")                                            \
  X(327, kOpenRecip, "(1./")                                        \
  X(328, kInvWeibullTail, ")*pow(-log(z_uniform(1,0.,1.)), (-1./")

// Yarrin.
#define BRCAPP_YARRIN_TEXTS(X)                                                     \
  X(355, kCombination, "create a combination distribution ")                       \
  X(356, kFixedOffset, "with a fixed offset of ")                                  \
  X(357, kThenAdd, " then add ")                                                   \
  X(358, kUnsupported, "unsupported distribution")                                 \
  X(359, kBeta, "Beta, ")                                                          \
  X(360, kBinomial, "Binomial, ")                                                  \
  X(361, kProfileFrom, "create a discrete probability profile distribution from ") \
  X(362, kTo, " to ")                                                              \
  X(363, kEqualProbabilities, " with equal probabilities")                         \
  X(364, kErlang, "Erlang, ")                                                      \
  X(365, kExponential, "Exponential, ")                                            \
  X(366, kGamma, "Gamma, ")                                                        \
  X(367, kGeometric, "Geometric, ")                                                \
  X(368, kLogNormal, "Log Normal, ")                                               \
  X(369, kNegativeBinomial, "Negative Binomial, ")                                 \
  X(370, kNormal, "Normal, ")                                                      \
  X(371, kPearson5, "Pearson5, ")                                                  \
  X(372, kPearson6, "Pearson6, ")                                                  \
  X(373, kPoisson, "Poisson, ")                                                    \
  X(374, kTriangular, "Triangular, ")                                              \
  X(376, kUniform, "Uniform, ")                                                    \
  X(377, kWeibull, "Weibull, ")

// Optima! and iGrafx: one list, one procedure.
#define BRCAPP_OPTIMA_TEXTS(X)                                  \
  X(488, kBetaDist, "BetaDist(")                                \
  X(489, kBinomDist, "BinomDist(")                              \
  X(490, kTruncBetween, "Trunc(Between(0.,1.)*(")               \
  X(491, kErlangDist, "ErlangDist(")                            \
  X(492, kExponDist, "ExponDist(")                              \
  X(493, kLnLnU, "*Ln(Ln(1./Between(0.,1.)))")                  \
  X(494, kGammaDist, "GammaDist(")                              \
  X(495, kGeometricHead, "Trunc(Ln(Between(0.,1.))/Ln(1.-")     \
  X(496, kUnsupported, "unsupported distribution")              \
  X(497, kLogisticTail, "*Ln(1./Between(0.,1.)-1.)")            \
  X(498, kLogLogisticTail, "*Power(1./Between(0.,1.)-1., -1./") \
  X(499, kLogNormDist, "LogNormDist(")                          \
  X(500, kNormDist, "NormDist(")                                \
  X(501, kParetoTail, "*Power(1./(1.-Between(0.,1.)), 1./")     \
  X(502, kRecipGammaDist, "1./GammaDist(")                      \
  X(503, kPoissonDist, "PoissonDist(")                          \
  X(504, kTriangleDistribution, "TriangleDistribution(")        \
  X(505, kBetween, "Between(")                                  \
  X(506, kWeibullDist, "WeibullDist(")                          \
  X(507, kLnLnOneMinusU, "*Ln(Ln(1./(1.-Between(0.,1.))))")     \
  X(508, kJohnsonSBHead, "*(1./(1.+Exp(-(NormDist(0.,1.)-")     \
  X(509, kClose3, ")))")                                        \
  X(513, kOpenRecip, "(1./")                                    \
  X(514, kInvWeibullTail, ")*(-Ln(Between(0,1))** (-1./")

// Strategizer.
#define BRCAPP_STRATEGIZER_TEXTS(X)    \
  X(515, kBetaHead, "/(1.+Gamma(")     \
  X(516, kBetaMiddle, ")/Gamma(")      \
  X(517, kBinomial, "Binomial(")       \
  X(518, kIuniform, "Iuniform(")       \
  X(519, kErlang, "Erlang(")           \
  X(520, kExponential, "Exponential(") \
  X(521, kGamma, "Gamma(")             \
  X(522, kGeometric, "Geometric(")     \
  X(523, kNormal, "Normal(")           \
  X(524, kRecipGamma, "1./Gamma(")     \
  X(525, kPoisson, "Poisson(")         \
  X(526, kTriangular, "Triangular(")   \
  X(527, kUniform, "Uniform(")         \
  X(528, kUnsupported, "unsupported distribution")

// Workbench.
#define BRCAPP_WORKBENCH_TEXTS(X)    \
  X(529, kBeta, "Beta(")             \
  X(530, kBinomial, "binomial(")     \
  X(531, kIuniform, "iuniform(")     \
  X(532, kErlang, "erlang(")         \
  X(533, kExpo, "expo(")             \
  X(534, kGamma, "gamma(")           \
  X(535, kGeometric, "geometric(")   \
  X(536, kLognormal, "Lognormal(")   \
  X(537, kNbinomial, "nbinomial(")   \
  X(538, kNormal, "Normal(")         \
  X(539, kPearson5, "Pearson5(")     \
  X(540, kPearson6, "Pearson6(")     \
  X(541, kPoisson, "poisson(")       \
  X(542, kTriangular, "triangular(") \
  X(543, kUniform, "uniform(")       \
  X(544, kWeibull, "Weibull(")       \
  X(545, kUnsupported, "unsupported distribution")

// Orca/VSE: the statement frame, the class words and the keywords.
#define BRCAPP_ORCA_TEXTS(X)                                      \
  X(546, kOpen, "[[VS")                                           \
  X(547, kStreamNew, "RVStream new] ")                            \
  X(548, kSeed, "initializeWithSeed:1234567*[replicationNumber]") \
  X(549, kBeta, "Beta")                                           \
  X(550, kBinomial, "Binomial")                                   \
  X(551, kDiscreteUniform, "DiscreteUniform")                     \
  X(552, kGamma, "Gamma")                                         \
  X(553, kExponential, "Exponential")                             \
  X(554, kExtremeValueB, "ExtremeValueB")                         \
  X(555, kGeometric, "Geometric")                                 \
  X(556, kInverseGaussian, "InverseGaussian")                     \
  X(557, kUnsupported, "unsupported distribution")                \
  X(558, kLogistic, "Logistic")                                   \
  X(559, kLogLogistic, "LogLogistic")                             \
  X(560, kLognormal, "Lognormal")                                 \
  X(561, kNegBinomial, "NegBinomial")                             \
  X(562, kNormal, "Normal")                                       \
  X(563, kPareto, "Pareto")                                       \
  X(564, kPearson5, "Pearson5")                                   \
  X(565, kPearson6, "Pearson6")                                   \
  X(566, kPoisson, "Poisson")                                     \
  X(567, kTriangular, "Triangular")                               \
  X(568, kUniform, "Uniform")                                     \
  X(569, kWeibull, "Weibull")                                     \
  X(570, kExtremeValueA, "ExtremeValueA")                         \
  X(571, kJohnsonSB, "JohnsonSB")                                 \
  X(572, kJohnsonSU, "JohnsonSU")                                 \
  X(573, kLaplace, "Laplace")                                     \
  X(574, kMinimum, "minimum:")                                    \
  X(575, kMaximum, "maximum:")                                    \
  X(576, kShape1, "shape1:")                                      \
  X(577, kShape2, "shape2:")                                      \
  X(578, kNumTrials, "numTrials:")                                \
  X(579, kSuccessProb, "successProb:")                            \
  X(580, kLocation, "location:")                                  \
  X(581, kScale, "scale:")                                        \
  X(582, kShape, "shape:")                                        \
  X(612, kSuccessTrialNum, "successTrialNum:")                    \
  X(613, kMean, "mean:")                                          \
  X(614, kStandardDeviation, "standardDeviation:")                \
  X(615, kMode, "mode:")

// Quest.
#define BRCAPP_QUEST_TEXTS(X)                                     \
  X(583, kBETA, "BETA(")                                          \
  X(584, kIntU, "INT(UNIFORM(0,1,1)*(")                           \
  X(585, kPlusOneClose, "+1.))")                                  \
  X(586, kERLANG, "ERLANG(")                                      \
  X(587, kEXPONENTIAL, "EXPONENTIAL(")                            \
  X(588, kLogLogU, "*LOG(LOG(1./UNIFORM(0,1,1)))")                \
  X(589, kGAMMA, "GAMMA(")                                        \
  X(590, kGeometricHead, "INT(LOG(UNIFORM(0,1,1))/LOG(1.-")       \
  X(591, kLogisticTail, "*LOG((1/UNIFORM(0,1,1))-1.)")            \
  X(592, kLogLogisticTail, "*(1./UNIFORM(0,1,1)-1.)^(-1./")       \
  X(593, kAdvice, "Build A Routine Using ")                       \
  X(594, kUnsupported, "unsupported distribution")                \
  X(595, kStreamTail, ",1)")                                      \
  X(596, kLOGNORMAL, "LOGNORMAL(")                                \
  X(597, kNORMAL, "NORMAL(")                                      \
  X(598, kParetoTail, "/((1.-UNIFORM(0,1,1))^(1./")               \
  X(599, kRecipGAMMA, "1./GAMMA(")                                \
  X(600, kPOISSON, "POISSON(")                                    \
  X(601, kTRIANGULAR, "TRIANGULAR(")                              \
  X(602, kUNIFORM, "UNIFORM(")                                    \
  X(603, kWEIBULL, "WEIBULL(")                                    \
  X(604, kLogLogOneMinusU, "*LOG(LOG(1./(1.-UNIFORM(0.,1.,1))))") \
  X(605, kJohnsonSBHead, "*(1./(1.+EXP(-(NORMAL(0.,1.,1)-")       \
  X(606, kClose3, ")))")                                          \
  X(610, kOpenRecip, "(1./")                                      \
  X(611, kInvWeibullTail, ")*(-LOG(UNIFORM(0,1,1)))^ (-1./")

// AnyLogic.
#define BRCAPP_ANYLOGIC_TEXTS(X)                                  \
  X(618, kBeta, "beta( ")                                         \
  X(619, kBinomial, "binomial( ")                                 \
  X(620, kUniformDiscr, "uniform_discr( ")                        \
  X(621, kErlang, "erlang( ")                                     \
  X(622, kExponential, "exponential( ")                           \
  X(623, kGumbel1, "gumbel1( ")                                   \
  X(624, kGamma, "gamma( ")                                       \
  X(625, kGeometric, "geometric( ")                               \
  X(626, kUnsupported, "Unsupported Distribution")                \
  X(627, kLogistic, "logistic( ")                                 \
  X(628, kLogLogisticTail, " * pow( (1. / uniform_pos() - 1.), ") \
  X(629, kLognormal, "lognormal( ")                               \
  X(630, kNegativeBinomial, "negativeBinomial( ")                 \
  X(631, kNormal, "normal( ")                                     \
  X(632, kPareto, "pareto( ")                                     \
  X(633, kRecipGamma, "1. / gamma( ")                             \
  X(634, kPoisson, "poisson( ")                                   \
  X(635, kTriangular, "triangular( ")                             \
  X(636, kUniform, "uniform( ")                                   \
  X(637, kWeibull, "weibull( ")                                   \
  X(638, kNegGumbel1, "-gumbel1( ")                               \
  X(639, kJohnsonSBHead, " * ( 1. / (1. + exp( -(normal() - ")    \
  X(640, kJohnsonSBTail, " )) )")                                 \
  X(642, kLaplace, "laplace( ")                                   \
  X(644, kRayleigh, "rayleigh( ")                                 \
  X(645, kInvWeibullTail, " * pow( -log( uniform_pos() ), ")      \
  X(646, kLogarithmic, "logarithmic( ")                           \
  X(650, kHypergeometric, "hypergeometric( ")                     \
  X(651, kChi2, "chi2( ")                                         \
  X(653, kCauchy, "cauchy( ")

// Flexsim: every word of the sentence.
#define BRCAPP_FLEXSIM_TEXTS(X)                                     \
  X(655, kBetaHead, "A Beta Distribution")                          \
  X(656, kBinomialHead, "A Binomial Distribution")                  \
  X(657, kDiscreteUniformHead, "A Discrete Uniform Distribution")   \
  X(658, kErlangHead, "An Erlang Distribution")                     \
  X(659, kExponentialHead, "An Exponential Distribution")           \
  X(660, kGammaHead, "A Gamma Distribution")                        \
  X(661, kGeometricHead, "A Geometric Distribution")                \
  X(662, kInverseGaussianHead, "An Inverse Gaussian Distribution")  \
  X(663, kJohnsonBoundedHead, "A Johnson Bounded Distribution")     \
  X(664, kJohnsonUnboundedHead, "A Johnson Unbounded Distribution") \
  X(665, kLoglogisticHead, "A Loglogistic Distribution")            \
  X(666, kLognormalHead, "A Lognormal Distribution")                \
  X(667, kNegativeBinomialHead, "A Negative Binomial Distribution") \
  X(668, kNormalHead, "A Normal Distribution")                      \
  X(669, kPearsonT5Head, "A Pearson T5 Distribution")               \
  X(670, kPearsonT6Head, "A Pearson T6 Distribution")               \
  X(671, kPoissonHead, "A Poisson Distribution")                    \
  X(672, kTriangularHead, "A Triangular Distribution")              \
  X(673, kUniformHead, "A Uniform Distribution")                    \
  X(674, kWeibullHead, "A Weibull Distribution")                    \
  X(675, kWithMinimum, " with minimum value of ")                   \
  X(676, kWithLocation, " with location value of ")                 \
  X(677, kScale, " scale value of ")                                \
  X(678, kShape, " shape value of ")                                \
  X(679, kShape1, " shape 1 value of ")                             \
  X(680, kShape2, " shape 2 value of ")                             \
  X(681, kMaximum, " maximum value of ")                            \
  X(682, kWithTrials, " with the number of trials equal to ")       \
  X(683, kProbability, " a probability of ")                        \
  X(684, kWith, " with ")                                           \
  X(685, kPercentTrue, " percent probability of returning true")    \
  X(686, kWithSuccesses, " with number of successes equal to ")     \
  X(687, kWithMean, " with mean of ")                               \
  X(688, kStandardDeviation, " standard deviation of ")             \
  X(689, kModal, " a modal(most frequent) value of ")               \
  X(690, kComma, ",")                                               \
  X(691, kAnd, " and")                                              \
  X(692, kStream, " using random number stream 1")                  \
  X(693, kUnsupported, "unsupported distribution")

// HighMAST.
#define BRCAPP_HIGHMAST_TEXTS(X)                                              \
  X(729, kBinomial, "BinomialDistribution(")                                  \
  X(730, kExponential, "ExponentialDistribution(")                            \
  X(731, kLognormal, "LognormalDistribution(")                                \
  X(732, kLognormalOffset, "LognormalDistribution not supported with offset") \
  X(733, kNormal, "NormalDistribution(")                                      \
  X(734, kPoisson, "PoissonDistribution(")                                    \
  X(735, kTriangular, "TriangularDistribution(")                              \
  X(736, kUniform, "UniformDistribution(")                                    \
  X(737, kWeibull, "WeibullDistribution(")                                    \
  X(738, kCauchy, "CauchyDistribution(")                                      \
  X(739, kUnsupported, "unsupported distribution")

// GoldSim.
#define BRCAPP_GOLDSIM_TEXTS(X)                            \
  X(741, kBeta, "Beta Distribution, ")                     \
  X(742, kBinomial, "Binomial Distribution, ")             \
  X(743, kUseA, "use a")                                   \
  X(744, kDiscrete, " discrete distribution")              \
  X(745, kFrom, " from ")                                  \
  X(746, kTo, " to ")                                      \
  X(747, kWithProbability, " with probability ")           \
  X(748, kOffsetHead, "Create an expression with offset ") \
  X(749, kOffsetTail, " + Stochastic Distribution: ")      \
  X(750, kGamma, "Gamma Distibution, ")                    \
  X(751, kUnsupported, "unsupported distribution, ")       \
  X(752, kCumulative, " cumulative distribution")          \
  X(753, kEmpirical, " (FILE/EXPORT/EMPIRICAL)")           \
  X(754, kLogNormal, "LogNormal Distribution, ")           \
  X(755, kTrueMoments, " (true mean and sd)")              \
  X(756, kNormal, "Normal Distribution, ")                 \
  X(757, kPoisson, "Poisson Distibution, ")                \
  X(758, kTriangular, "Triangular Distribution, ")         \
  X(759, kUniform, "Uniform Distribution, ")               \
  X(760, kWeibull, "Weibull Distribution, ")

// SimCad.
#define BRCAPP_SIMCAD_TEXTS(X)                    \
  X(784, kMin, "Min = ")                          \
  X(785, kMax, "Max = ")                          \
  X(786, kUndetermined, "undetermined")           \
  X(787, kBeta, "Beta, ")                         \
  X(788, kBinomial, "Binomial, ")                 \
  X(789, kGamma, "Gamma, ")                       \
  X(790, kExponential, "Exponential, ")           \
  X(791, kPerMax, "/Max")                         \
  X(792, kLogNormal, "Log-Normal Distribution, ") \
  X(793, kNormal, "Normal Distribution, ")        \
  X(794, kPoisson, "Poisson Distribution, ")      \
  X(795, kTriangular, "Triangular, ")             \
  X(796, kUniform, "Uniform")                     \
  X(797, kUnsupported, "unsupported distribution")

// Simio.
#define BRCAPP_SIMIO_TEXTS(X)                                                  \
  X(841, kBeta, "Random.Beta(")                                                \
  X(842, kBinomial, "Random.Binomial(")                                        \
  X(843, kDiscrete, "Random.Discrete(")                                        \
  X(844, kErlang, "Random.Erlang(")                                            \
  X(845, kExponential, "Random.Exponential(")                                  \
  X(846, kLogLogU, "*Math.Log(Math.Log(1./Random.Uniform(0,1)))")              \
  X(847, kGamma, "Random.Gamma(")                                              \
  X(848, kGeometric, "Random.Geometric(")                                      \
  X(849, kUnsupported, "unsupported distribution")                             \
  X(850, kLogisticTail, "*Math.Log(1./Random.Uniform(0,1)-1.)")                \
  X(851, kLogLogistic, "Random.LogLogistic(")                                  \
  X(852, kLognormal, "Random.Lognormal(")                                      \
  X(853, kNegativeBinomial, "Random.NegativeBinomial(")                        \
  X(854, kNormal, "Random.Normal(")                                            \
  X(855, kParetoTail, "*(1./(1.-Random.Uniform(0,1)))**(1./")                  \
  X(856, kRecipGamma, "1./Random.Gamma(")                                      \
  X(857, kPearsonVI, "Random.PearsonVI(")                                      \
  X(858, kPoisson, "Random.Poisson(")                                          \
  X(859, kTriangular, "Random.Triangular(")                                    \
  X(860, kUniform, "Random.Uniform(")                                          \
  X(861, kWeibull, "Random.Weibull(")                                          \
  X(862, kLogLogOneMinusU, "*Math.Log(Math.Log(1./(1.-Random.Uniform(0,1))))") \
  X(863, kJohnsonSB, "Random.JohnsonSB(")                                      \
  X(864, kJohnsonSU, "Random.JohnsonSU(")                                      \
  X(865, kOpenRecip, "(1./")                                                   \
  X(866, kInvWeibullTail, ")*(-Math.Log(Random.Uniform(0,1)))** (-1./")

// The lists of the packages that share one wording under two sets of ids:
// X(id of the first package, id of the second, name, text). The name becomes
// a TextPair whose variant 0 is the first package's entry.

// Taylor II (variant 0) and ShowFlow (variant 1).
#define BRCAPP_TAYLOR2_TEXTS(X)                                              \
  X(180, 812, kBeta, "beta[")                                                \
  X(181, 813, kBinomial, "binomial[")                                        \
  X(182, 814, kTruncRan, "trunc[ran*(")                                      \
  X(183, 815, kPlusOneClose, "+1.)]")                                        \
  X(184, 816, kErlang, "erlang[")                                            \
  X(185, 817, kNegexp, "negexp[")                                            \
  X(186, 818, kLnLnRan, "*ln[ln[1./ran]]")                                   \
  X(187, 819, kGamma, "gamma[")                                              \
  X(188, 820, kGeometric, "geometric[")                                      \
  X(189, 821, kUnsupported, "unsupported distribution")                      \
  X(190, 822, kLogistic, "logistic[")                                        \
  X(191, 823, kLogLogisticTail, "*(1./ran-1.)^(-1./")                        \
  X(192, 824, kLognormal, "lognormal[")                                      \
  X(193, 825, kNegbinomial, "negbinomial[")                                  \
  X(194, 826, kNormal, "normal[")                                            \
  X(195, 827, kParetoTail, "/((1.-ran)^(1./")                                \
  X(196, 828, kPearson5, "pearson5[")                                        \
  X(197, 829, kUnsupportedParameters, "unsupported distribution parameters") \
  X(198, 830, kPearson6, "pearson6[")                                        \
  X(199, 831, kPoisson, "poisson[")                                          \
  X(200, 832, kTriangular, "triangular[")                                    \
  X(201, 833, kUniform, "uniform[")                                          \
  X(202, 834, kWeibull, "weibull[")                                          \
  X(203, 835, kLnLnOneMinusRan, "*ln(ln(1./(1.-ran)))")                      \
  X(204, 836, kJohnsonSBHead, "*(1./(1.+exp(-(normal[0.,1.]-")               \
  X(205, 837, kClose3, ")))")                                                \
  X(209, 838, kOpenRecip, "(1./")                                            \
  X(210, 839, kInvWeibullTail, ")*(-ln(ran))^(-1./")

// Taylor ED (variant 0) and Enterprise Dynamics (variant 1).
#define BRCAPP_TAYLORED_TEXTS(X)                                             \
  X(213, 695, kAddOpen, "+(")                                                \
  X(214, 696, kBeta, "beta(")                                                \
  X(215, 697, kBinomial, "binomial(")                                        \
  X(216, 698, kDuniform, "duniform(")                                        \
  X(217, 699, kErlang, "erlang(")                                            \
  X(218, 700, kNegexp, "negexp(")                                            \
  X(219, 701, kLnLnRandom, "*ln(ln(1./random(1.)))")                         \
  X(220, 702, kGamma, "gamma(")                                              \
  X(221, 703, kGeometric, "geometric(")                                      \
  X(222, 704, kUnsupported, "unsupported distribution")                      \
  X(223, 705, kLogistic, "logistic(")                                        \
  X(224, 706, kLoglogistic, "loglogistic(")                                  \
  X(225, 707, kUnsupportedParameters, "unsupported distribution parameters") \
  X(226, 708, kLognormal, "lognormal(")                                      \
  X(227, 709, kNegbinomial, "negbinomial(")                                  \
  X(228, 710, kNormal, "normal(")                                            \
  X(229, 711, kParetoTail, "/power(1.-random(1.), (1./")                     \
  X(230, 712, kPearsonT5, "pearsont5(")                                      \
  X(231, 713, kPearsonT6, "pearsont6(")                                      \
  X(232, 714, kPoisson, "poisson(")                                          \
  X(233, 715, kTriangular, "triangular(")                                    \
  X(234, 716, kUniform, "uniform(")                                          \
  X(235, 717, kWeibull, "weibull(")                                          \
  X(236, 718, kLnLnOneMinusRandom, "*ln(ln(1./(1.-random(1.))))")            \
  X(237, 719, kJohnsonSBHead, "*(1./(1.+exp(-(normal(0.,1.)-")               \
  X(238, 720, kClose3, ")))")                                                \
  X(239, 721, kOpenRecip, "(1./")                                            \
  X(240, 722, kInvWeibullTail, ")*power(-ln(random(1.)), (-1./")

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
  X(BRCAPP_RISKYPROJECT_TEXTS)       \
  X(BRCAPP_MICROSAINT_TEXTS)         \
  X(BRCAPP_SIMPLEPP_TEXTS)           \
  X(BRCAPP_YARRIN_TEXTS)             \
  X(BRCAPP_OPTIMA_TEXTS)             \
  X(BRCAPP_STRATEGIZER_TEXTS)        \
  X(BRCAPP_WORKBENCH_TEXTS)          \
  X(BRCAPP_ORCA_TEXTS)               \
  X(BRCAPP_QUEST_TEXTS)              \
  X(BRCAPP_ANYLOGIC_TEXTS)           \
  X(BRCAPP_FLEXSIM_TEXTS)            \
  X(BRCAPP_HIGHMAST_TEXTS)           \
  X(BRCAPP_GOLDSIM_TEXTS)            \
  X(BRCAPP_SIMCAD_TEXTS)             \
  X(BRCAPP_SIMIO_TEXTS)

// Every list of shared wordings, whose entries become TextPair constants.
#define BRCAPP_PACKAGE_TEXT_PAIR_LISTS(X) \
  X(BRCAPP_TAYLOR2_TEXTS)                 \
  X(BRCAPP_TAYLORED_TEXTS)
