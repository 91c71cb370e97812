/*
 * Tests ValidatePreviewFields and DecidePreviewOk against two fakes: a form that reports field
 * lengths from a map and logs each focus request, and a message box whose shown requests are
 * turned into one-line strings by Describe. The validation cases set lengths per control id. Their
 * expected boxes and focus list show that only the first overlong field is reported and focused.
 * The OK cases script the message box answers in the order the boxes appear. When a field is
 * overlong, the length error is answered with IDOK before the question's Yes/No/Cancel answer.
 */
#include "app/PreviewDecisions.h"

#include "tests/support/CaseName.h"
#include "tests/support/FakeMessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Control lengths as plain values; the focus is recorded.
class CFakePreviewForm : public IPreviewForm {
public:
  // A control missing from m_lengths counts as length 0, so a case lists only the fields it pushes
  // up to or over a limit.
  int FieldLength(unsigned controlId) const override
  {
    const auto found = m_lengths.find(controlId);
    return found == m_lengths.end() ? 0 : found->second;
  }
  // Focus requests are appended in call order, so a case can check both which field got the focus
  // and that it got it only once.
  void FocusField(unsigned controlId) override { m_focus.push_back(controlId); }

  std::map<unsigned, int> m_lengths;
  std::vector<unsigned> m_focus;
};

// Renders a request as "title (icon, buttons): text". Both arrays are indexed by the enum's
// integer value, so the strings assume the icons and button sets have the values 0, 1 and 2 in the
// listed order.
std::string Describe(const MessageBoxRequest& request)
{
  static const char* const kIcons[] = {"error", "information", "question"};
  static const char* const kButtons[] = {"OK", "Yes/No", "Yes/No/Cancel"};
  return request.title + " (" + kIcons[static_cast<int>(request.icon)] + ", " +
         kButtons[static_cast<int>(request.buttons)] + "): " + request.text;
}

std::vector<std::string> Shown(const CFakeMessageBox& boxes)
{
  std::vector<std::string> shown;
  for (const MessageBoxRequest& request : boxes.m_shown)
    shown.push_back(Describe(request));
  return shown;
}

// Control 1023 has the larger 16384 limit, so its overflow message differs from the one for the
// other fields.
const std::string kTooLong = "Fehler (error, OK): Bitte geben Sie nicht mehr als 1024 Zeichen ein.";
const std::string kNoteTooLong =
    "Fehler (error, OK): Bitte geben Sie nicht mehr als 16384 Zeichen ein.";
const std::string kQuestion =
    "Sind Sie sicher? (question, Yes/No/Cancel): Soll der Datensatz gespeichert werden?\n"
    "(Die Zieldatei wird dabei verändert!)";

struct ValidationCase {
  std::string name;
  std::map<unsigned, int> lengths;
  bool valid;
  std::vector<std::string> boxes;
  std::vector<unsigned> focus;
};

// EveryFieldAtItsLimit passes with each length equal to its limit, so a field fails only when it
// is longer than the limit. The OneOver cases then pin the exact bound: 1025 fails where 1024
// passed.
const ValidationCase kValidationCases[] = {
    {"EveryFieldAtItsLimit",
     {{1012, 1024},
      {1013, 1024},
      {1014, 1024},
      {1015, 1024},
      {1016, 1024},
      {1017, 1024},
      {1018, 1024},
      {1019, 1024},
      {1020, 1024},
      {1023, 16384},
      {1025, 1024}},
     true,
     {},
     {}},
    {"AuthorsOneOver", {{1012, 1025}}, false, {kTooLong}, {1012}},
    {"YearOneOver", {{1014, 1025}}, false, {kTooLong}, {1014}},
    {"NoteLongerThanAFieldButWithinItsLimit", {{1023, 16384}}, true, {}, {}},
    {"NoteOneOver", {{1023, 16385}}, false, {kNoteTooLong}, {1023}},
    // One message for the first field in exchange order: the title before the year.
    {"TwoOverOnlyFirstReported", {{1014, 5000}, {1016, 2000}}, false, {kTooLong}, {1016}},
};

class PreviewValidation : public testing::TestWithParam<ValidationCase> {};

TEST_P(PreviewValidation, ReportsTheFirstOverlongFieldAndFocusesIt)
{
  CFakePreviewForm form;
  form.m_lengths = GetParam().lengths;
  CFakeMessageBox boxes;

  // The return value, the boxes shown and the focus are checked together. A failing case must both
  // report its field and move the focus there.
  EXPECT_EQ(ValidatePreviewFields(form, boxes), GetParam().valid);

  EXPECT_EQ(Shown(boxes), GetParam().boxes);
  EXPECT_EQ(form.m_focus, GetParam().focus);
}

INSTANTIATE_TEST_SUITE_P(Limits, PreviewValidation, testing::ValuesIn(kValidationCases),
                         CaseName<ValidationCase>);

struct OkCase {
  std::string name;
  bool overlong;
  int answer;
  PreviewCommand command;
  std::vector<std::string> boxes;
};

// Without an overlong field, the answer maps directly: Yes accepts, No rejects and Cancel stays.
const OkCase kOkCases[] = {
    {"YesAccepts", false, IDYES, PreviewCommand::Accept, {kQuestion}},
    {"NoRejects", false, IDNO, PreviewCommand::Reject, {kQuestion}},
    {"CancelStays", false, IDCANCEL, PreviewCommand::Stay, {kQuestion}},
    // A failed check is reported, then asked about all the same; Yes checks again.
    {"OverlongYesStays", true, IDYES, PreviewCommand::Stay, {kTooLong, kQuestion, kTooLong}},
    {"OverlongNoRejects", true, IDNO, PreviewCommand::Reject, {kTooLong, kQuestion}},
    {"OverlongCancelStays", true, IDCANCEL, PreviewCommand::Stay, {kTooLong, kQuestion}},
};

class PreviewOk : public testing::TestWithParam<OkCase> {};

TEST_P(PreviewOk, AsksAndFollowsTheAnswer)
{
  CFakePreviewForm form;
  // 1500 exceeds control 1013's 1024 limit, so the check fails before the question is asked.
  if (GetParam().overlong)
    form.m_lengths[1013] = 1500;
  CFakeMessageBox boxes;
  // The error box comes first in the expected boxes, so its IDOK is scripted ahead of the case's
  // answer to the question.
  if (GetParam().overlong)
    boxes.ScriptAnswer(IDOK);
  boxes.ScriptAnswer(GetParam().answer);

  EXPECT_EQ(DecidePreviewOk(form, boxes), GetParam().command);

  EXPECT_EQ(Shown(boxes), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(Answers, PreviewOk, testing::ValuesIn(kOkCases), CaseName<OkCase>);

}  // namespace
