// The questions of the main, single-sequence and analysis windows in both
// languages: every box they show, question or message, has its buttons in the
// language of the window that asks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/primer_conversion.h"
#include "analysis/primersanalysis_form26.h"
#include "multisequence/primers2sequences_form33.h"
#include "singlesequence/primers_form23.h"
#include "support/headless_fixture.h"
#include "toolkit/sequence_entry.h"

namespace quenvar {
namespace {

using Captions = std::vector<std::string>;

// Fixture whose helpers open a window, put it in the wanted language and queue the answers to its
// boxes. Answers are queued before the paste or click that raises the boxes, since the code under
// test asks for them while that action runs.
class MessageButtonsTest : public testing::HeadlessTest {
 protected:
  // The windows' global variables point at no window of another test.
  void SetUp() override {
    HeadlessTest::SetUp();
    ForgetWindows();
  }
  void TearDown() override {
    // The base teardown runs while the globals still hold their windows; they are cleared only
    // afterwards, so the next test starts from null.
    HeadlessTest::TearDown();
    ForgetWindows();
  }
  static void ForgetWindows() {
    Form23 = nullptr;
    Form26 = nullptr;
    Form33 = nullptr;
  }

  template <class F>
  F* Open(F*& global) {
    // The global is set before Show, so code that runs during showing can already reach the window
    // through it. The application takes ownership, and the global and the returned pointer merely
    // refer to it. A second call for the same form overwrites the global without deleting the
    // earlier window.
    global = new F(app.get());
    app->Adopt(std::unique_ptr<TCustomForm>(global));
    global->Show();
    return global;
  }

  // Each window switched as its user (or its opener) switches it.
  TForm33* MainWindow(bool spanish) {
    TForm33* f = Open(Form33);
    User::Click(spanish ? f->BitEspanol : f->BitEnglish);
    return f;
  }
  TForm23* SingleWindow(bool spanish) {
    TForm23* f = Open(Form23);
    User::Click(spanish ? f->BitEspanol : f->BitEnglish);
    return f;
  }
  TForm26* AnalysisWindow(bool spanish) {
    TForm26* f = Open(Form26);
    // This window takes its language from a code in a label, so the caption has to be in place
    // before the click that follows.
    f->LabelLanguaje->SetCaption(spanish ? "Es" : "En");
    f->ButtonIDIOMA->Click();
    return f;
  }

  void Paste(TWinControl* frame, const std::string& clipboard) {
    ws.SetClipboardText(clipboard);
    User::PressKeys(frame, "Ctrl+V");
  }

  // A paste that is not all bases: both questions, then the refusal.
  void ExpectPasteQuestions(bool spanish) {
    // The order matches the order of the boxes: yes to the first question leads to the second, and
    // no to that one leads to the refusal, a plain message with no answer to choose.
    ws.ExpectMessage(kNotNucleotides.In(spanish), IDYES);
    ws.ExpectMessage(kDeleteOthers.In(spanish), IDNO);
    ws.ExpectMessage(kCannotBeUsed.In(spanish));
  }

  void Convert(bool spanish, bool to_antisense) {
    TForm26* f = AnalysisWindow(spanish);
    f->Edit22->SetText("15");
    f->Edit23->SetText("40");
    // Both primers are filled, so whichever direction is converted, the target already holds text
    // and the question about overwriting it arises. Answering no declines the conversion.
    User::Type(f->Edit1, "ACGTTG");
    User::Type(f->Edit12, "GGGG");
    const auto direction = to_antisense ? ConversionDirection::kToAntisense : ConversionDirection::kToSense;
    ws.ExpectMessage(ConversionQuestion(direction, spanish ? "Es" : "En"), IDNO);
    User::Click(to_antisense ? f->ConvertAS : f->ConvertS);
  }
};

TEST_F(MessageButtonsTest, EveryQuestionHasItsButtonsInTheAskingWindowsLanguage) {
  // Each entry opens its own window and must raise at least one yes/no question. The name only
  // labels failures.
  const struct {
    const char* name;
    std::function<void(bool spanish)> ask;
  } questions[] = {
      {"main window, a paste that is not all bases",
       [&](bool spanish) {
         TForm33* f = MainWindow(spanish);
         ExpectPasteQuestions(spanish);
         Paste(f->REsecuence, "ACGTNACGTN");
       }},
      {"main window, analysing the selected primer",
       [&](bool spanish) {
         TForm33* f = MainWindow(spanish);
         f->LBDifferent->Items()->Add("ACGTACGTACGTACGTAC;Seq1>;");
         // The click analyses the selected primer, so the added line has to be selected first.
         f->LBDifferent->SetItemIndex(0);
         ws.ExpectMessage(spanish ? "¿Quiere analizar el cebador seleccionado?"
                                  : "Do you want to analyze the selected primer?",
                          IDNO);
         User::Click(f->BitBtn7);
       }},
      {"single-sequence window, a paste that is not all bases",
       [&](bool spanish) {
         TForm23* f = SingleWindow(spanish);
         ExpectPasteQuestions(spanish);
         Paste(f->RichEdit2, "ACGTNACGTN");
       }},
      {"single-sequence window, analysing the selected primers",
       [&](bool spanish) {
         TForm23* f = SingleWindow(spanish);
         f->ListBoxSense->Items()->Add("5-ACGTACGTACGTACGTAC");
         f->Edit20->SetText("ACGTACGTACGTACGTAC");
         ws.ExpectMessage(spanish ? "¿Quiere analizar los cebadores seleccionados?"
                                  : "Do you want to analyze selected primers?",
                          IDNO);
         User::Click(f->BitBtn7);
       }},
      {"analysis window, converting over the antisense primer", [&](bool spanish) { Convert(spanish, true); }},
      {"analysis window, converting over the sense primer", [&](bool spanish) { Convert(spanish, false); }},
  };
  for (const bool spanish : {false, true}) {
    // The ampersand marks the access key and is part of the compared caption.
    const Captions yes_no = spanish ? Captions{"&Sí", "&No"} : Captions{"&Yes", "&No"};
    const Captions ok = spanish ? Captions{"Aceptar"} : Captions{"OK"};
    for (const auto& question : questions) {
      SCOPED_TRACE(std::string(question.name) + (spanish ? " (Es)" : " (En)"));
      // Messages pile up over all twelve runs of this one test, so only those from this index on
      // belong to the current entry. A paste adds three: two are checked against the yes/no
      // captions, the third against the single OK caption, and asked ends at 2.
      const std::size_t first = ws.Messages().size();
      question.ask(spanish);
      int asked = 0;
      for (std::size_t i = first; i < ws.Messages().size(); ++i) {
        const headless::RecordedMessage& m = ws.Messages()[i];
        const bool is_question = m.buttons == ws::MessageButtons::YesNo;
        asked += is_question ? 1 : 0;
        EXPECT_EQ(m.button_captions, is_question ? yes_no : ok) << m.text;
      }
      // Without this, an entry that showed no question would pass with nothing compared.
      EXPECT_GT(asked, 0);
    }
  }
}

}  // namespace
}  // namespace quenvar
