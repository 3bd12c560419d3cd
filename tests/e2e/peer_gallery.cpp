// End-to-end: a window with one control of every kind on the Qt widgetset, for
// the screenshot test under Xvfb and for looking at how the peers draw.
#include <string>

#include "platform/qt/qt_widgetset.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/layout_reader.h"

namespace quenvar {
namespace {

// The form in Delphi's text layout format, registered by main and read by TGallery's constructor.
// Object names are the link to the code: ListPrimers, RichSequence and ImageMap are looked up by
// name, so renaming one means changing its Bind call too. Menu refers forward to MainMenu1 near
// the end, while Associate refers back to EditLength. The raw string ends at the first closing
// parenthesis followed directly by a double quote, so the layout must not contain that pair.
constexpr const char* kLayout = R"(object Gallery: TGallery
  Left = 0
  Top = 0
  Caption = 'Quenvar peer gallery'
  ClientWidth = 760
  ClientHeight = 420
  Color = clBtnFace
  Font.Name = 'Tahoma'
  Font.Height = -11
  Menu = MainMenu1
  WindowState = wsMaximized
  object LabelSense: TLabel
    Left = 8
    Top = 12
    Width = 80
    Height = 13
    Caption = 'Sense primer:'
  end
  object EditSense: TEdit
    Left = 96
    Top = 8
    Width = 160
    Height = 21
    Text = 'ACGTTGCAACGGTA'
  end
  object LabelLength: TLabel
    Left = 8
    Top = 40
    Width = 80
    Height = 13
    Caption = 'Length:'
  end
  object EditLength: TEdit
    Left = 96
    Top = 36
    Width = 40
    Height = 21
    Text = '20'
  end
  object UpDownLength: TUpDown
    Left = 136
    Top = 36
    Width = 17
    Height = 21
    Associate = EditLength
    Min = 15
    Max = 30
    Position = 20
  end
  object ButtonSearch: TButton
    Left = 8
    Top = 66
    Width = 120
    Height = 25
    Caption = '&Search primers'
  end
  object ComboTM: TComboBox
    Left = 136
    Top = 68
    Width = 120
    Height = 21
    Items.Strings = ('Basic' 'Simple' 'Salt 50mM' 'Help')
    Text = 'Simple'
  end
  object RadioSense: TRadioButton
    Left = 8
    Top = 100
    Width = 80
    Height = 17
    Caption = 'Sense'
    Checked = True
  end
  object RadioAntisense: TRadioButton
    Left = 96
    Top = 100
    Width = 90
    Height = 17
    Caption = 'Antisense'
  end
  object ListPrimers: TListBox
    Left = 8
    Top = 124
    Width = 248
    Height = 160
  end
  object Progress: TProgressBar
    Left = 8
    Top = 292
    Width = 248
    Height = 17
    Position = 60
  end
  object PanelInfo: TPanel
    Left = 8
    Top = 316
    Width = 248
    Height = 41
    Caption = 'Panel caption'
    Color = clSkyBlue
  end
  object DatePicker: TDateTimePicker
    Left = 8
    Top = 364
    Width = 120
    Height = 21
  end
  object RichSequence: TRichEdit
    Left = 268
    Top = 8
    Width = 480
    Height = 140
    WordWrap = False
    ScrollBars = ssBoth
    Font.Name = 'Courier New'
    Font.Height = -13
  end
  object MemoNotes: TMemo
    Left = 268
    Top = 156
    Width = 230
    Height = 100
    Lines.Strings = ('A memo with' 'three lines' 'of notes.')
  end
  object ScrollMap: TScrollBox
    Left = 508
    Top = 156
    Width = 240
    Height = 240
    HorzScrollBar.Range = 600
    VertScrollBar.Range = 220
    object ImageMap: TImage
      Left = 0
      Top = 0
      Width = 600
      Height = 220
    end
  end
  object Bevel1: TBevel
    Left = 268
    Top = 264
    Width = 230
    Height = 2
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Caption = '&Open...'
        ShortCut = 'Ctrl+O'
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
      end
    end
    object Edit1: TMenuItem
      Caption = '&Edit'
      object Copy1: TMenuItem
        Caption = '&Copy'
        ShortCut = 'Ctrl+C'
      end
    end
  end
end
)";

// Adds to the layout what is filled in by code: the long list, the coloured sequence text and the
// drawing.
class TGallery : public TForm {
 public:
  explicit TGallery(TComponent* owner) : TForm(owner) {
    // Has to come first, since the Bind calls below look for objects that the layout creates.
    ReadLayout("Gallery");
    TListBox* list = nullptr;
    Bind(list, "ListPrimers");
    // The update bracket keeps the list from refreshing for each of the 1000 rows; every
    // BeginUpdate needs its EndUpdate.
    list->Items()->BeginUpdate();
    for (int i = 1; i <= 1000; ++i) {
      list->Items()->Add(std::to_string(i) + "  ACGTTGCAACGGTA  Tm 58.2  GC 50.0 %  a long row that scrolls");
    }
    list->Items()->EndUpdate();
    // The extent is in pixels and wider than the list's 248, so the rows can be scrolled sideways.
    list->SetHorizontalExtent(420);
    // The index counts from zero, so this selects the row numbered 3.
    list->SetItemIndex(2);

    TRichEdit* rich = nullptr;
    Bind(rich, "RichSequence");
    rich->Lines()->Add("         10        20        30        40        50");
    rich->Lines()->Add("GATTACAGATTACACGTTGCAACGGTATTTGGCCAAGGATCCATGCATGCAAGTC");
    // Text() first: a memo without a peer measures its selection against it.
    (void)rich->Text();
    // Selection offsets run through the whole text: the first line's length, one for the line
    // break, then 14 letters into the second line. The length is taken in characters rather than
    // bytes.
    rich->SetSelStart(Utf8Length(rich->Lines()->Get(0)) + 1 + 14);
    rich->SetSelLength(14);
    // SelAttributes acts on the current selection, so the range is set before the colour and the
    // underline.
    rich->SelAttributes()->SetColor(clRed);
    rich->SelAttributes()->SetStyle(fsUnderline);
    // Dropping the selection keeps the formatting but removes the highlight that would hide it in
    // a screenshot.
    rich->SetSelLength(0);

    TImage* map = nullptr;
    Bind(map, "ImageMap");
    auto* canvas = map->Canvas();
    // Pen and brush are canvas state: each shape is drawn with the values set last, so moving a
    // line changes the colours of what follows.
    canvas->Pen.Color = clNavy;
    canvas->Brush.Color = clMoneyGreen;
    canvas->Rectangle(10, 20, 590, 60);
    canvas->Brush.Color = clYellow;
    canvas->Rectangle(120, 80, 260, 110);
    canvas->Pen.Color = clRed;
    canvas->MoveTo(10, 150);
    canvas->LineTo(590, 200);
    // TextOut paints its background with the brush, so the title stands on white within the green
    // bar, which spans 20 to 60 from the top.
    canvas->Brush.Color = clWhite;
    canvas->Font.SetColor(clBlack);
    canvas->TextOut(20, 30, "Sequence 1 (1200 bp)");
  }
  const char* ClassName() const override { return "TGallery"; }
};

}  // namespace
}  // namespace quenvar

// The order matters: the display is checked, the widgetset made, and the layout registered before
// the form that reads it is created.
int main(int argc, char** argv) {
  using namespace quenvar;
  // Asked before any widgetset exists, because Qt aborts the process when it cannot connect to a
  // display; this way the caller gets exit code 1.
  if (!qtws::DisplayProblem().empty()) return 1;
  auto widgetset = qtws::CreateQtWidgetset(argc, argv);
  RegisterLayout("Gallery", kLayout);
  int code = 0;
  {
    // The application holds a bare pointer to the widgetset, so the inner scope destroys it while
    // the widgetset is still alive.
    TApplication app(widgetset.get());
    app.Title = "Quenvar";
    TGallery* gallery = nullptr;
    try {
      // The first form created becomes the main window, so closing the gallery ends Run.
      app.CreateForm(gallery);
      app.Run();
    } catch (const Exception& e) {
      // Reached for an Exception from creating the form as well as from the loop; the try block
      // lies inside the application's scope so that it can still show the message.
      app.ShowException(e);
      code = 1;
    }
  }
  return code;
}
