// The translator classes, one per target application. Each derives directly
// from ApplicationTranslator, adds no field, sets its number in its
// constructor and overrides Number, Name and Translate; the translation
// itself is the engine's, chosen by the number.
#pragma once

#include "translators/brcapp.h"

// Generates the declarations of the translator classes from one list of class and number pairs.
// The list macro applies whatever macro it is given to each pair, and the expansion at the end of
// the header passes one that stamps out this class body. Only declarations result, so a new row in
// the list also needs its constructor, destructor and three overrides defined in a source file.
// Both macros stay defined for files that include this header, so the same list can drive other
// per-class code. Keep // comments out of the body: the backslashes join it into one line, and the
// rest would be swallowed.
#define BRCAPP_TRANSLATOR_CLASS(Class)                                                       \
  class ORV_EXPORT Class final : public ApplicationTranslator {                              \
   public:                                                                                   \
    Class();                                                                                 \
    ~Class() override;                                                                       \
    int Number() const override;                                                             \
    char* Name(char* out) const override;                                                    \
    char* Translate(Distribution* d, char* out, int precision, bool numeric, double dataMin, \
                    double dataMax) const override;                                          \
  };

// X(class, number): every class this build makes. TrelmoTranslator also
// serves number 7 ("Trelmo Products").
#define BRCAPP_TRANSLATOR_CLASSES(X)  \
  X(OrvantaTranslator, 0)             \
  X(CarewickTranslator, 1)            \
  X(TrelmoTranslator, 2)              \
  X(DunmossTranslator, 3)             \
  X(MicroSaintTranslator, 4)          \
  X(KestwellTranslator, 5)            \
  X(QuorilIIITranslator, 6)           \
  X(ManSimTranslator, 8)              \
  X(WitnessTranslator, 9)             \
  X(PalvornTranslator, 10)            \
  X(TaylorIITranslator, 11)           \
  X(AweSimTranslator, 12)             \
  X(FactorAimTranslator, 13)          \
  X(SimplePlusPlusTranslator, 14)     \
  X(AutoModTranslator, 15)            \
  X(YarrinTranslator, 16)             \
  X(SimanTranslator, 17)              \
  X(ArenaTranslator, 18)              \
  X(GpssHTranslator, 19)              \
  X(OptimaTranslator, 20)             \
  X(StrategizerTranslator, 21)        \
  X(WorkbenchTranslator, 22)          \
  X(OrcaVseTranslator, 23)            \
  X(QuestTranslator, 24)              \
  X(FlenwickTranslator, 25)           \
  X(TaylorEDTranslator, 26)           \
  X(SlxTranslator, 27)                \
  X(IGrafxTranslator, 28)             \
  X(AnyLogicTranslator, 29)           \
  X(FlexsimTranslator, 30)            \
  X(EnterpriseDynamicsTranslator, 31) \
  X(HighMastTranslator, 32)           \
  X(GoldSimTranslator, 33)            \
  X(CrystalBallTranslator, 34)        \
  X(SimCadTranslator, 35)             \
  X(RiskyProjectTranslator, 36)       \
  X(ShowFlowTranslator, 37)           \
  X(SimioTranslator, 38)

// Adapts the two-argument rows to the one-argument class macro by dropping the number:
// X(ArenaTranslator, 18) becomes BRCAPP_TRANSLATOR_CLASS(ArenaTranslator). A wrong number in the
// list therefore goes unnoticed here.
#define BRCAPP_DECLARE_CLASS(Class, number) BRCAPP_TRANSLATOR_CLASS(Class)
// Needs no semicolon, since each expanded class body ends with its own.
BRCAPP_TRANSLATOR_CLASSES(BRCAPP_DECLARE_CLASS)
#undef BRCAPP_DECLARE_CLASS
