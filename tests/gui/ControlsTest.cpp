// Controls over Qt (offscreen): alignment inside panels, forms showing and closing.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Loader.h"
#include "platform/StdCtrls.h"
#include "platform/qt/ControlWidget.h"

namespace {

class Controls : public ::testing::Test {
  protected:
    // The toolkit is started once for the whole suite; each test then builds its own form and
    // TearDown deletes it.
    static void SetUpTestSuite() { Application.Initialize(); }

    // A form without a description of its own, loaded from `text`.
    TForm* LoadForm(const AnsiString& text) {
        // The reader then fills this empty form from the text, so the description alone decides
        // its children and their properties.
        form_ = NewComponent<TForm>(&Application, 0);
        TReader(*form_, "test").Read(text);
        return form_;
    }
    template <class C>
    C* Find(const char* name) {
        return dynamic_cast<C*>(form_->FindComponent(name));
    }
    void TearDown() override {
        // MainForm is cleared first, so Application never points at the form deleted on the next
        // line.
        if (Application.MainForm == form_) Application.MainForm = nullptr;
        std::unique_ptr<TForm> doomed(form_);
    }
    TForm* form_ = nullptr;
};

// The status window's frame: nested aligned panels with borders and bevels.
const char* const kFrame = R"(
object Form1: TForm
  BorderStyle = bsNone
  ClientHeight = 355
  ClientWidth = 588
  object Panel_Frame: TPanel
    Left = 0
    Top = 0
    Width = 588
    Height = 355
    Align = alClient
    BevelInner = bvLowered
    object Panel2: TPanel
      Left = 2
      Top = 2
      Width = 28
      Height = 351
      Align = alLeft
      BevelOuter = bvNone
      BorderWidth = 3
      object Bar: TPanel
        Left = 3
        Top = 3
        Width = 22
        Height = 345
        Align = alClient
        BevelOuter = bvLowered
        BorderWidth = 4
      end
    end
    object Panel_Client: TPanel
      Left = 30
      Top = 2
      Width = 556
      Height = 351
      Align = alClient
      BevelOuter = bvNone
      BorderWidth = 5
      object Row1: TPanel
        Left = 5
        Top = 5
        Width = 546
        Height = 24
        Align = alTop
        BevelOuter = bvNone
        BorderWidth = 2
        object Value1: TLabel
          Left = 122
          Top = 2
          Width = 422
          Height = 20
          Align = alClient
          AutoSize = False
          Layout = tlCenter
        end
        object Caption1: TLabel
          Left = 2
          Top = 2
          Width = 120
          Height = 20
          Align = alLeft
          AutoSize = False
          Caption = 'LAN'
          Layout = tlCenter
        end
      end
      object Row2: TPanel
        Left = 5
        Top = 29
        Width = 546
        Height = 24
        Align = alTop
        BevelOuter = bvNone
        BorderWidth = 2
      end
    end
  end
end
)";

// Panel_Frame's bevels take 2 pixels a side, so Panel2 spans 2 to 30 across and 2 to 185 down; Bar
// sits inside Panel2's BorderWidth of 3 and ends at 28-3=25 and 183-3=180; Panel_Client fills the
// rest up to 586; Row1 and Row2 stack from Panel_Client's border of 5, each 24 high.
TEST_F(Controls, AlignedPanelsShareTheClientAreaLessBordersAndBevels) {
    LoadForm(kFrame);
    // Shrinking the client height from 355 to 187 makes the alignment run again, so the heights
    // written in the description cannot pass for the result.
    form_->SetClientHeight(187);
    struct {
        const char* name;
        TRect bounds;  // left, top, right, bottom in the parent
    } const cases[] = {
        {"Panel_Frame", {0, 0, 588, 187}}, {"Panel2", {2, 2, 30, 185}},
        {"Bar", {3, 3, 25, 180}},          {"Panel_Client", {30, 2, 586, 185}},
        {"Row1", {5, 5, 551, 29}},         {"Row2", {5, 29, 551, 53}},
        {"Caption1", {2, 2, 122, 22}},     {"Value1", {122, 2, 544, 22}},
    };
    // Value1 is listed before Caption1, yet Caption1 takes the left 2 to 122 and Value1 the rest,
    // 122 to 546-2=544: the kind of alignment orders the layout, not the order of declaration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TControl* control = Find<TControl>(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Rect(control->Left(), control->Top(), control->Left() + control->Width(),
                       control->Top() + control->Height()),
                  c.bounds);
        const QRect g = WidgetOf(*control)->geometry();
        // Qt's right() and bottom() are the last pixel inside the widget, so one is added to each
        // to match the exclusive right and bottom of TRect.
        EXPECT_EQ(Rect(g.left(), g.top(), g.right() + 1, g.bottom() + 1), c.bounds);
    }
}

TEST_F(Controls, FormIsHiddenAtCreationAndRunsOnShowBeforeItAppears) {
    LoadForm("object Form1: TForm\nend\n");
    QWidget* window = WidgetOf(*form_);
    std::vector<bool> visibleInOnShow;
    form_->OnShow = [&](TObject*) { visibleInOnShow.push_back(window->isVisible()); };
    EXPECT_FALSE(window->isVisible());
    form_->Show();
    form_->Show();  // already visible: no second OnShow
    EXPECT_TRUE(window->isVisible());
    form_->Close();  // not the main form: hides
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(form_->Visible());
    form_->Show();
    // OnShow ran for the first Show and for the Show after Close, both times while the window was
    // still hidden; the second Show on an already visible form ran none.
    EXPECT_EQ(visibleInOnShow, (std::vector<bool>{false, false}));
    window->close();  // the window manager's close button does what Close does
    EXPECT_FALSE(form_->Visible());
    // Closing a form that is not the main form only hides it; the program goes on.
    EXPECT_FALSE(Application.Terminated());
}

TEST_F(Controls, ClosingTheMainFormEndsTheProgram) {
    LoadForm("object Form1: TForm\nend\n");
    Application.MainForm = form_;
    form_->Show();
    // With the form as MainForm, Close marks the application terminated instead of only hiding the
    // window.
    form_->Close();
    EXPECT_TRUE(Application.Terminated());
}

}  // namespace
