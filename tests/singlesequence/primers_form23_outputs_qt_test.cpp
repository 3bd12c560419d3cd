// The single-sequence window's outputs on the Qt widgetset: a selected pair
// handed over to a new analysis window that shows it analysed and is freed
// when closed, and both logos reaching the desktop's URL opener, where the
// test catches the pages before any browser starts.
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/primersanalysis_form26.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"

namespace quenvar {
namespace {

using qtws::QtUser;

// Qt hands every web URL to this object instead of to the desktop.
class WebUrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> urls;
 public slots:
  void Open(const QUrl& url) { urls.push_back(url.toString().toStdString()); }
};

int AnalysisWindowCount(const TApplication& app) {
  int count = 0;
  for (int i = 0; i < app.ComponentCount(); ++i) count += dynamic_cast<TForm26*>(app.Components(i)) ? 1 : 0;
  return count;
}

TEST(SingleWindowOutputsQtTest, HandOverAndWebPages) {
  TApplication app(&QtUser::Desktop());
  app.Title = "Quenvar";
  Form26 = nullptr;
  auto* form = new TForm23(&app);
  Form23 = form;
  app.Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  form->ListBoxSense->Items()->Add("5-ACGTACGTACGTACGTAC");
  form->ListBoxAntiSense->Items()->Add("CCCCGGGGTTTTAAAACG-500");
  form->Edit20->SetText("ACGTACGTACGTACGTAC");
  form->Edit21->SetText("CCCCGGGGTTTTAAAACG");
  form->Edit32->SetText("5");
  form->Edit33->SetText("500");
  QtUser::ProcessEvents();

  QtUser::AnswerNextMessage(IDYES);
  QtUser::Click(form->BitBtn7);
  QtUser::ProcessEvents();
  EXPECT_EQ(QtUser::LastMessageText(), "Do you want to analyze selected primers?");
  ASSERT_NE(Form26, nullptr);
  TForm26* window = Form26;
  EXPECT_TRUE(QtUser::WidgetVisible(window));
  EXPECT_EQ(QtUser::ShownText(window->Edit1), "ACGTACGTACGTACGTAC");
  EXPECT_EQ(QtUser::ShownText(window->Edit12), "CCCCGGGGTTTTAAAACG");
  EXPECT_EQ(QtUser::ShownText(window->Edit22), "5");
  EXPECT_EQ(QtUser::ShownText(window->Edit23), "500");
  EXPECT_TRUE(QtUser::WidgetVisible(window->Edit22));
  EXPECT_EQ(QtUser::ShownText(window->Edit2), "18");
  EXPECT_GT(QtUser::ListRows(window->ListBox3), 0);
  QtUser::CloseWindow(window);
  QtUser::ProcessEvents();
  EXPECT_EQ(AnalysisWindowCount(app), 0);
  EXPECT_EQ(Form26, nullptr);

  WebUrlCatcher catcher;
  QDesktopServices::setUrlHandler("https", &catcher, "Open");
  QtUser::Click(form->BtnOrvel);
  QtUser::Click(form->ImageZev);
  QtUser::ProcessEvents();
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(catcher.urls, (std::vector<std::string>{"https://www.quenvar.org/institution/", "https://www.quenvar.org/"}));

  form->Hide();
  Form23 = nullptr;
}

}  // namespace
}  // namespace quenvar

#include "primers_form23_outputs_qt_test.moc"
