// Starts the program's four windows on the desktop and brings up the one the
// arguments name, in the language they name, as a user would reach it: for a
// person to look at under a window manager and take screenshots.
//   window_gallery main|single|analysis|report en|es
#include <cstdio>
#include <string>

#include "analysis/primersanalysis_form26.h"
#include "multisequence/bestsnpolprimers_form28.h"
#include "multisequence/primers2sequences_form33.h"
#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/registry.h"
#include "singlesequence/primers_form23.h"
#include "smoothcontrols/gdip_picture_container.h"

int main(int argc, char** argv) {
  using namespace quenvar;
  const std::string window = argc > 1 ? argv[1] : "main";
  const bool spanish = argc > 2 && std::string(argv[2]) == "es";
  RegistryStore::Instance().SetFile("");
  auto widgetset = qtws::CreateQtWidgetset(argc, argv);
  SmoothControlUnits smooth_units;
  TApplication application(widgetset.get());
  Application->Title = "Quenvar";
  Application->CreateForm(Form33);
  Application->CreateForm(Form23);
  Application->CreateForm(Form28);
  Application->CreateForm(Form26);
  widgetset->Post([&] {
    if (spanish) Form33->BitEspanol->Click();
    if (window == "single") Form33->BitBtn2->Click();
    if (window == "analysis") Form33->BitBtn7->Click();
    if (window == "report") Form28->Show();
  });
  Application->Run();
  return 0;
}
