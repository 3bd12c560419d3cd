// "Excel" of the main window on the Qt widgetset: the saved workbook reaches the
// desktop as a file URL through Qt's desktop services, where the test catches it
// before any program starts, and the file it names is the workbook.
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "multisequence/primers2sequences_form33.h"
#include "platform/automation/document_opener.h"
#include "platform/qt/qt_user.h"
#include "singlesequence/primers_form23.h"
#include "workbook_desk.h"
#include "xlsx_reader.h"

namespace quenvar {
namespace {

using qtws::QtUser;

// Qt hands every file URL to this object instead of to the desktop.
class FileUrlCatcher : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};

// Says a spreadsheet program exists; opens through the desktop's own opener.
class AlwaysInstalled final : public automation::DocumentOpener {
 public:
  bool CanOpen(const String&) override { return true; }
  bool Open(const String& path) override { return automation::DesktopOpener().Open(path); }
};

TEST(MainWindowExportQtTest, TheWorkbookReachesTheDesktopAsAFileUrl) {
  testing::WorkbookDesk desk;
  // A cache folder whose name needs encoding in a URL.
  const std::string cache = desk.Cache() + "/a b#ñ";
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  automation::SetDocumentOpener(std::make_shared<AlwaysInstalled>());
  FileUrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "Open");

  Form33 = nullptr;
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  auto* form = new TForm33(app.get());
  Form33 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  QtUser::ProcessEvents();
  form->PanelDelIn->Show();
  form->ListBoxSense->Items()->Add("TTGACCTGAAGGAGCTGCTC-GCTCAGCTCCTTCAGGTCAA");
  form->ListBoxAntiSense->Items()->Add("=GGTCAA");
  form->LBSEQ->Items()->Add("Seq1>=490-Ins>=491");
  QtUser::Click(form->Excel1);
  QtUser::ProcessEvents();
  QDesktopServices::unsetUrlHandler("file");

  ASSERT_EQ(catcher.urls.size(), 1u);
  const std::string path = catcher.urls[0].toLocalFile().toStdString();
  EXPECT_EQ(path.rfind(cache + "/quenvar/quenvar-", 0), 0u) << path;
  const auto sheets = testing::ReadXlsx(path);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].Text(1, 1), "Sense");
  EXPECT_EQ(sheets[0].Text(2, 5), "=GGTCAA");
  EXPECT_EQ(sheets[0].cells.at({2, 5}).type, "s");
  EXPECT_EQ(sheets[0].Text(2, 10), "Seq1>=490-Ins>=491");
  app.reset();
  Form33 = nullptr;
}


// Nothing opens .xlsx files: the desktop's message box says so in the window's
// language, and no workbook is made.
TEST(MainWindowExportQtTest, NotInstalledShowsTheMessageBox) {
  testing::WorkbookDesk desk;
  desk.opener->can_open = false;
  Form33 = nullptr;
  Form23 = nullptr;
  auto app = std::make_unique<TApplication>(&QtUser::Desktop());
  app->Title = "Quenvar";
  auto* form = new TForm33(app.get());
  Form33 = form;
  app->Adopt(std::unique_ptr<TCustomForm>(form));
  form->Show();
  QtUser::ProcessEvents();
  QtUser::Click(form->BitEspanol);
  QtUser::AnswerNextMessage(1);
  QtUser::Click(form->Excel1);
  EXPECT_EQ(QtUser::LastMessageCaption(), "Quenvar");
  EXPECT_EQ(QtUser::LastMessageText(),
            "Probablemente Excel de Microsoft no está instalado, el programa no puede encontrarlo ");
  EXPECT_TRUE(desk.Files().empty());
  app.reset();
  Form33 = nullptr;
}

}  // namespace
}  // namespace quenvar

#include "main_window_export_qt_test.moc"
