// The Utilities menu's dialogs in the program: Distribution Percentiles,
// Replications and Generate Variates File opened from the menu, driven
// through their controls' events, with a screenshot of each; the points
// edit that takes digits only.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/projectfile/ui/filehosts.h"
#include "app/kit/ui/integeredit.h"
#include "app/shell/ui/mainframe.h"
#include "app/shell/ui/orvantaapp.h"
#include "app/utilities/ui/percentiledialog.h"
#include "app/utilities/ui/replicationsdialog.h"
#include "app/utilities/ui/variatesdialog.h"
#include "distributions/catalogue.h"
#include "platform/msgbox.h"
#include "tests/results/gui/expect_dialog.h"
#include "tests/support/gui/guide_seen.h"
#include "tests/support/gui/program_window.h"

namespace {

namespace fs = std::filesystem;

// Looks the control up by id and casts it to the wanted class. A wrong id or class is recorded
// with EXPECT, because ASSERT cannot be used in a function that returns a value, and the caller
// then gets null.
template <class T>
T* Control(wxWindow* dialog, int id) {
  T* control = dynamic_cast<T*>(dialog->FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return control;
}

// The user types into an edit and leaves it.
void TypeAndLeave(wxTextCtrl* edit, const char* text) {
  // The events are built by hand and handled before ProcessWindowEvent returns, so no real
  // keyboard focus is needed. The order is the user's: enter, change, leave.
  wxFocusEvent enter(wxEVT_SET_FOCUS, edit->GetId());
  enter.SetEventObject(edit);
  edit->ProcessWindowEvent(enter);
  edit->SetValue(text);  // sends the change notification
  // Leaving comes last because the percentiles dialog applies a value only when its field is left;
  // the tests read the results straight afterwards.
  wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
  leave.SetEventObject(edit);
  edit->ProcessWindowEvent(leave);
}

// SetStringSelection moves the selection without sending an event, so the choice event that a
// user's pick would send is made here. A missing item ends only this helper, not the test that
// called it.
void Choose(wxChoice* choice, const char* item) {
  ASSERT_TRUE(choice->SetStringSelection(item)) << item;
  wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
  chosen.SetEventObject(choice);
  // A handler that asks the event for its selection reads this integer, so it has to be the index
  // just selected.
  chosen.SetInt(choice->GetSelection());
  choice->ProcessWindowEvent(chosen);
}

// SetValue turns the button on, and the others of its group off, without an event; the click that
// the dialog reacts to is sent separately.
void Click(wxRadioButton* radio) {
  radio->SetValue(true);
  wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
  click.SetEventObject(radio);
  click.SetInt(1);
  radio->ProcessWindowEvent(click);
}

// Sends the button's event to the button itself, from where a command event travels up to the
// dialog. The enabled state is not consulted on this way, so tests check IsEnabled on their own.
// The id must belong to an existing child.
void Press(wxWindow* dialog, int id) {
  wxCommandEvent press(wxEVT_BUTTON, id);
  press.SetEventObject(dialog->FindWindow(id));
  dialog->FindWindow(id)->ProcessWindowEvent(press);
}

// A missing label gives an empty string, which could satisfy a check for an empty label, but
// Control has by then already recorded the failure.
std::string Label(wxWindow* dialog, int id) {
  auto* label = Control<wxStaticText>(dialog, id);
  return label != nullptr ? label->GetLabel().utf8_string() : std::string();
}

// The path AnswerSave hands back. The test that saves sets it before it opens the dialog and reads
// the written file from it afterwards.
std::string g_savePath;
// Takes the place of the save dialog: it checks what the program asks for and answers at once with
// the prepared path, so no file chooser has to be driven.
std::optional<std::string> AnswerSave(const SaveDialogRequest& request, const std::string&) {
  EXPECT_STREQ(request.extension, "txt");
  EXPECT_STREQ(request.filter, "Text Files(*.txt)|*.txt|All files (*.*)|*.*");
  return g_savePath;
}

// Opens the dialogs through the main frame's command handling, as the menu does, and leaves it to
// wxTEST_DIALOG to catch the modal dialog that the command raises.
class UtilityDialogsTest : public ProgramWindowTest {
 protected:
  // Returns only once the command is handled, the modal dialog included, so checks written after
  // wxTEST_DIALOG see the finished state. The command numbers used here are paired with their
  // dialog titles in the table of the help test.
  static void Command(unsigned command) {
    static_cast<COrvantaApp*>(wxTheApp)->GetMainFrame()->ProcessCommand(WxCommandId(command));
  }
  // Shows the dialog for its screenshot, taken once it has painted itself;
  // it must be the dialog titled `title`.
  static void Shoot(wxDialog* dialog, const std::string& name, const wxString& title) {
    // Under wxTEST_DIALOG the callback runs in place of ShowModal, so the dialog is not on the
    // screen by itself and has to be shown before it can paint.
    dialog->Show();
    EXPECT_GT(DrawnScreenshot(*dialog, name, 8, title), 8u) << name;
  }
};

// One dialog is kept open through several families, so the steps build on each other: a
// probability typed for one family still stands when the next is chosen.
TEST_F(UtilityDialogsTest, DistributionPercentilesFromTheMenu) {
  // Set only inside the callback, so the check at the end proves that the expectations in it
  // really ran.
  bool seen = false;
  // The callback gets the dialog in place of the modal loop, and the id it returns becomes the
  // result of ShowModal.
  wxTEST_DIALOG(Command(32823), ExpectDialog([&](wxDialog* dialog) {
                  seen = true;
                  EXPECT_EQ(dialog->GetTitle(), "Distribution Percentiles");
                  auto* list = Control<wxChoice>(dialog, DistPercentile::kIdDistribution);
                  EXPECT_EQ(list->GetStringSelection(), "Beta");
                  EXPECT_EQ(list->GetCount(), static_cast<unsigned>(kDistributionCount));
                  // Label ids run on from kIdLabel1, so an offset of 2 is the third label. Its
                  // edit holds Beta's third sample parameter, 1.5.
                  EXPECT_EQ(Label(dialog, DistPercentile::kIdLabel1 + 2), "p");
                  auto* p3 = Control<wxTextCtrl>(dialog, DistPercentile::kIdParameter3);
                  EXPECT_EQ(p3->GetValue(), "1.5");
                  auto* probability = Control<wxTextCtrl>(dialog, DistPercentile::kIdProbability);
                  EXPECT_EQ(probability->GetValue(), "0.125");
                  auto* median = Control<wxTextCtrl>(dialog, DistPercentile::kIdMedian);
                  auto* point = Control<wxTextCtrl>(dialog, DistPercentile::kIdPoint);
                  // The results are there from the start, before any field has been touched.
                  EXPECT_FALSE(median->GetValue().empty());
                  Shoot(dialog, "utilities_percentiles", "Distribution Percentiles");

                  // Normal: two parameters; the third and fourth go.
                  Choose(list, "Normal");
                  // The edit is hidden, not destroyed, which is why the pointer fetched under Beta
                  // can still be used here.
                  EXPECT_FALSE(p3->IsShown());
                  EXPECT_FALSE(Control<wxStaticText>(dialog, DistPercentile::kIdLabel1 + 3)->IsShown());
                  auto* mean = Control<wxTextCtrl>(dialog, DistPercentile::kIdParameter1);
                  auto* sigma = Control<wxTextCtrl>(dialog, DistPercentile::kIdParameter2);
                  EXPECT_EQ(sigma->GetValue(), "1.");
                  TypeAndLeave(mean, "10");
                  // The median of a normal distribution is its mean, so 10 must come back, shown
                  // with the trailing point of the program's number format.
                  EXPECT_EQ(median->GetValue(), "10.");
                  // A negative sigma applies nothing; mended, it applies.
                  const wxString before = Control<wxTextCtrl>(dialog, DistPercentile::kIdQuartile3)->GetValue();
                  TypeAndLeave(sigma, "-2");
                  // The upper quartile is the mean plus about 0.674 sigma: near 10.67 with sigma
                  // 1, and it has to stay there after -2 is refused. With sigma 2 it moves to
                  // about 11.35, far enough to change the shown text.
                  EXPECT_EQ(Control<wxTextCtrl>(dialog, DistPercentile::kIdQuartile3)->GetValue(), before);
                  TypeAndLeave(sigma, "2");
                  EXPECT_NE(Control<wxTextCtrl>(dialog, DistPercentile::kIdQuartile3)->GetValue(), before);
                  TypeAndLeave(probability, "1");
                  EXPECT_EQ(point->GetValue(), "infinity");
                  Choose(list, "Uniform");
                  TypeAndLeave(Control<wxTextCtrl>(dialog, DistPercentile::kIdParameter1), "5");
                  TypeAndLeave(Control<wxTextCtrl>(dialog, DistPercentile::kIdParameter2), "10");
                  TypeAndLeave(probability, "0");
                  // At probability 0 the point is the lower end of the support, 5 for the range
                  // from 5 to 10.
                  EXPECT_EQ(point->GetValue(), "5.");
                  return wxID_OK;
                }));
  EXPECT_TRUE(seen);
}

// Walks through both estimates, first the number of replications from a range and then the
// interval width from sigma. Here the text changes alone drive the dialog; no field has to be
// left.
TEST_F(UtilityDialogsTest, ReplicationsFromTheMenu) {
  bool seen = false;
  using R = CReplicationsCalculator;
  wxTEST_DIALOG(Command(32819), ExpectDialog([&](wxDialog* dialog) {
                  seen = true;
                  EXPECT_EQ(dialog->GetTitle(), "Replications");
                  EXPECT_TRUE(Control<wxRadioButton>(dialog, R::kIdEstimateReplications)->GetValue());
                  EXPECT_TRUE(Control<wxRadioButton>(dialog, R::kIdRange)->GetValue());
                  auto* calculate = Control<wxButton>(dialog, R::kIdCalculate);
                  // Nothing can be calculated yet: the minimum, maximum and width are still to be
                  // filled in.
                  EXPECT_FALSE(calculate->IsEnabled());
                  auto* confidence = Control<wxTextCtrl>(dialog, R::kIdConfidence);
                  EXPECT_EQ(confidence->GetValue(), "0.95");
                  EXPECT_FALSE(Control<wxTextCtrl>(dialog, R::kIdReplications)->IsShown());

                  // SetValue sends the change notification on which the dialog decides whether
                  // Calculate is enabled; ChangeValue would set the text silently.
                  Control<wxTextCtrl>(dialog, R::kIdMinimum)->SetValue("0");
                  Control<wxTextCtrl>(dialog, R::kIdMaximum)->SetValue("60");
                  auto* width = Control<wxTextCtrl>(dialog, R::kIdWidth);
                  width->SetValue("2");
                  EXPECT_TRUE(calculate->IsEnabled());
                  Press(dialog, R::kIdCalculate);
                  // With a sigma of 10 the bare normal estimate, (2 * 1.96 * 10 / 2) squared, is
                  // about 384.2; the expected count lies slightly above it.
                  EXPECT_EQ(Label(dialog, R::kIdReplicationsFound), "387");
                  Shoot(dialog, "utilities_replications", "Replications");
                  // Any change empties the result.
                  width->SetValue("2.5");
                  // The old count must not stand beside a width it was not calculated for.
                  EXPECT_EQ(Label(dialog, R::kIdReplicationsFound), "");
                  width->SetValue("1e-12");
                  Press(dialog, R::kIdCalculate);
                  // The count grows with the inverse square of the width, so 1e-12 asks for
                  // something near 1e27. The message appears in the label that otherwise holds the
                  // number.
                  EXPECT_EQ(Label(dialog, R::kIdReplicationsFound), "replications too large");

                  // 0.4 is too low and 0.999991 too high, while 0.99999 is still accepted. The
                  // accepted value comes last, so the button is also seen to come back.
                  for (const auto& [text, enabled] : {std::pair<const char*, bool>{"0.4", false},
                                                      {"0.999991", false}, {"0.99999", true}}) {
                    confidence->SetValue(text);
                    EXPECT_EQ(calculate->IsEnabled(), enabled) << text;
                  }
                  // The width expected at the end depends on this confidence level.
                  confidence->SetValue("0.95");

                  Click(Control<wxRadioButton>(dialog, R::kIdSigma));
                  // The minimum's edit now serves for sigma and only its label changes, so the 10
                  // typed into kIdMinimum further down is a sigma.
                  EXPECT_EQ(Label(dialog, R::kIdMinimumLabel), "Sigma");
                  EXPECT_FALSE(Control<wxTextCtrl>(dialog, R::kIdMaximum)->IsShown());
                  Click(Control<wxRadioButton>(dialog, R::kIdEstimateInterval));
                  EXPECT_TRUE(Control<wxTextCtrl>(dialog, R::kIdReplications)->IsShown());
                  EXPECT_FALSE(width->IsShown());
                  Control<wxTextCtrl>(dialog, R::kIdMinimum)->SetValue("10");
                  Control<wxTextCtrl>(dialog, R::kIdReplications)->SetValue("25");
                  EXPECT_TRUE(calculate->IsEnabled());
                  Press(dialog, R::kIdCalculate);
                  // At 95% confidence the full width is 2 * 1.96 * 10 / sqrt(25) = 7.84.
                  EXPECT_EQ(Label(dialog, R::kIdWidthFound), "7.84");
                  return wxID_CANCEL;
                }));
  EXPECT_TRUE(seen);
  // Wrong input and the oversized result were answered in the dialog itself, without a message
  // box.
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
}

TEST_F(UtilityDialogsTest, GenerateVariatesFileFromTheMenu) {
  // A writable array, because mkdtemp replaces the X's in place with the name of the folder it
  // creates.
  char pattern[] = "/tmp/orv-variates-gui-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  g_savePath = folder + "/variates.txt";
  // The former handler is kept and put back after the dialog, so later tests do not get this one's
  // answers.
  const SaveDialogFunction previous = SetSaveDialog(&AnswerSave);
  bool seen = false;
  wxTEST_DIALOG(Command(32822), ExpectDialog([&](wxDialog* dialog) {
                  seen = true;
                  EXPECT_EQ(dialog->GetTitle(), "Generate Variates File");
                  EXPECT_EQ(Control<wxChoice>(dialog, kVariatesDistribution)->GetStringSelection(), "Uniform");
                  auto* generator = Control<wxChoice>(dialog, kVariatesGenerator);
                  EXPECT_EQ(generator->GetStringSelection(), "Mixed PMM LCG Shuffled");
                  auto* stream = Control<wxTextCtrl>(dialog, kVariatesStream);
                  EXPECT_FALSE(stream->IsEnabled());
                  EXPECT_EQ(stream->GetValue(), "0");
                  auto* points = Control<wxTextCtrl>(dialog, kVariatesPoints);
                  EXPECT_EQ(points->GetValue(), "100");
                  EXPECT_NE(dynamic_cast<CIntegerDoubleEdit*>(points), nullptr);
                  EXPECT_EQ(Control<wxTextCtrl>(dialog, kVariatesParameter1 + 2)->GetValue(), "1.");
                  Shoot(dialog, "utilities_variates", "Generate Variates File");

                  // "Stream" empties the field for the user's stream; OK
                  // refuses it empty.
                  Click(Control<wxRadioButton>(dialog, UtilitiesGenerateDialog::kIdStream));
                  EXPECT_TRUE(stream->IsEnabled());
                  EXPECT_EQ(stream->GetValue(), "");
                  Press(dialog, wxID_OK);
                  // A return code of 0 means that OK did not end the dialog; the message box was
                  // only recorded.
                  EXPECT_EQ(dialog->GetReturnCode(), 0) << "still open";
                  // Taking the boxes also empties the record, so the later counts include only
                  // what was raised since.
                  auto boxes = TakeRecordedMessageBoxes();
                  EXPECT_EQ(boxes.size(), 1u);
                  // EXPECT lets the test run on, so the first box is read only if there is one.
                  if (!boxes.empty()) {
                    EXPECT_EQ(boxes[0].text, "Please enter an integer.");
                  }
                  // "Default" supplies stream 0 again.
                  Click(Control<wxRadioButton>(dialog, UtilitiesGenerateDialog::kIdDefault));
                  EXPECT_EQ(stream->GetValue(), "0");
                  EXPECT_FALSE(stream->IsEnabled());
                  Click(Control<wxRadioButton>(dialog, UtilitiesGenerateDialog::kIdStream));
                  // ChangeValue puts the text in without a change event or a typed key, so the
                  // digit filter of the points edit does not come into play.
                  stream->ChangeValue("250");
                  generator->SetSelection(0);
                  points->ChangeValue("12.9");  // pasted: typing takes digits only
                  Choose(Control<wxChoice>(dialog, kVariatesDistribution), "Binomial");
                  EXPECT_FALSE(Control<wxTextCtrl>(dialog, kVariatesParameter1 + 4)->IsShown());
                  // Binomial's first parameter is a positive integer, so 0 is refused with a
                  // message that names the limits, 2147483647 being the largest 32-bit int.
                  Control<wxTextCtrl>(dialog, kVariatesParameter1)->ChangeValue("0");
                  Press(dialog, wxID_OK);
                  boxes = TakeRecordedMessageBoxes();
                  EXPECT_EQ(boxes.size(), 1u);
                  if (!boxes.empty()) {
                    EXPECT_EQ(boxes[0].text, "Please enter an integer between 1 and 2147483647.");
                  }
                  Control<wxTextCtrl>(dialog, kVariatesParameter1)->ChangeValue("8");
                  Press(dialog, wxID_OK);
                  // Hands back the code that the dialog set for itself on OK, not one chosen by
                  // the test.
                  return dialog->GetReturnCode();
                }));
  SetSaveDialog(previous);
  EXPECT_TRUE(seen);
  // Binary mode keeps the carriage returns, which the search for line ends below depends on.
  std::ifstream in(g_savePath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  // Counts the line ends, each a comma, a space and CR LF. The 12.9 points asked for must give 12
  // lines, so the fraction is dropped and not rounded up.
  for (std::size_t at = text.find(", \r\n"); at != std::string::npos; at = text.find(", \r\n", at + 1)) ++lines;
  EXPECT_EQ(lines, 12u);
  EXPECT_TRUE(TakeRecordedMessageBoxes().empty());
  fs::remove_all(folder);
}

// Each dialog's Help opens the user guide at the dialog's own part of the
// Utilities page, over the dialog.
TEST_F(UtilityDialogsTest, EachDialogsHelpOpensTheGuideAtItsPart) {
  // A menu command, the title of the dialog it opens, and the anchor and heading at which the
  // guide must then stand.
  struct HelpCase {
    unsigned command;
    const char* caption;
    const char* anchor;
    const char* heading;
  };
  const HelpCase cases[] = {
      {32823, "Distribution Percentiles", "percentiles", "Distribution Percentiles"},
      {32819, "Replications", "replications", "Replications"},
      {32822, "Generate Variates File", "variates", "Generate Variates File"},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.caption);
    // A new one for each dialog, so that what was read for the one before cannot satisfy these
    // checks.
    GuideSeen guide;
    // The two expectations are used up in order. Pressing Help opens the guide while the first
    // callback is still running, and the second callback answers it; only then does the first one
    // return.
    wxTEST_DIALOG(Command(c.command), ExpectDialog([&](wxDialog* dialog) {
                    EXPECT_EQ(dialog->GetTitle(), c.caption);
                    Press(dialog, wxID_HELP);
                    return wxID_CANCEL;
                  }),
                  ExpectDialog([&](wxDialog* dialog) {
                    // The guide is read while it is open; the checks after both dialogs work on
                    // what was stored.
                    EXPECT_TRUE(guide.Read(dialog)) << dialog->GetTitle();
                    return wxID_CANCEL;
                  }));
    EXPECT_EQ(guide.overCaption, c.caption) << "over the dialog";
    EXPECT_EQ(guide.File(), "utilities.html") << guide.page;
    EXPECT_EQ(guide.anchor, c.anchor);
    EXPECT_TRUE(guide.text.Contains(c.heading)) << guide.text;
  }
}

// Checks the key rule alone first, and then that the edit applies it to real character events.
TEST_F(UtilityDialogsTest, PointsEditTakesDigitsOnly) {
  struct Case {
    int key;
    bool control;
    bool passes;
  };
  // Digits, editing keys and Ctrl+V pass, while the signs of a real number, the space and a letter
  // beyond ASCII do not. As pasting passes, the field can still come to hold a text such as 12.9.
  for (const Case& c : {Case{'0', false, true}, Case{'9', false, true}, Case{WXK_BACK, false, true},
                        Case{'.', false, false}, Case{'-', false, false}, Case{'e', false, false},
                        Case{' ', false, false}, Case{0xE9, false, false}, Case{'v', true, true},
                        Case{WXK_LEFT, false, true}, Case{WXK_DELETE, false, true}}) {
    EXPECT_EQ(CIntegerDoubleEdit::Passes(c.key, c.control), c.passes) << c.key;
  }
  wxDialog dialog(nullptr, wxID_ANY, "digits");
  // The parent owns the edit and deletes it when the dialog on the stack goes out of scope.
  auto* edit = new CIntegerDoubleEdit(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize);
  for (const auto& [key, passes] : {std::pair<int, bool>{'7', true}, {'x', false}}) {
    wxKeyEvent typed(wxEVT_CHAR);
    // Both codes are filled in, since a handler may read the key code or the Unicode character.
    typed.m_keyCode = key;
    typed.m_uniChar = static_cast<wxChar>(key);
    typed.SetEventObject(edit);
    edit->ProcessWindowEvent(typed);
    // A skipped event goes on to the native control, which inserts the character; one that is not
    // skipped ends here.
    EXPECT_EQ(typed.GetSkipped(), passes) << key;
  }
}

}  // namespace
