// The application object: CreateForm's order (reference, description, OnCreate, main form),
// the shut-down that destroys the forms, and the message loop's Terminate.
#include "platform/controls/Forms.h"
#include "tests/support/DataModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/controls/Menus.h"
#include "platform/winapi/Windows.h"

namespace {

class TTestModule;
// Assigned by the first CreateForm call before that form's OnCreate runs, which is how
// ModuleCreate can find the sender already stored here.
TTestModule* TestModule = nullptr;
// Records creation and destruction in the order they happen. The test clears it first, so only
// this run's entries are compared.
std::vector<std::string> journal;

class TTestModule : public TDataModule {
    ZELMAR_CLASS(TTestModule)
  public:
    explicit TTestModule(TComponent* owner) : TDataModule(owner) {
        // Registered by name so that the form description read during CreateForm can bind it as
        // the module's OnCreate handler.
        PublishMethod("ModuleCreate", &TTestModule::ModuleCreate);
    }
    // Logging the name lets the test check the shut-down order. This is why the second form is
    // renamed before Run.
    ~TTestModule() override { journal.push_back("destroyed " + Name()); }
    void ModuleCreate(TObject* sender) {
        journal.push_back(std::string("create, global set: ") +
                          (TestModule == sender ? "yes" : "no") +
                          ", menu read: " + (Menu1 && Menu1->Items()->Count() == 1 ? "yes" : "no"));
    }
    ZELMAR_PUBLISHED(TPopupMenu, Menu1);
};

TEST(Application, CreateFormSetsTheReferenceReadsTheDescriptionRunsOnCreateAndShutsDown) {
    journal.clear();
    Application.Initialize();
    Application.CreateForm(TestModule);
    ASSERT_NE(TestModule, nullptr);
    EXPECT_EQ(Application.MainForm, TestModule);
    EXPECT_EQ(TestModule->Name(), "TestModule");
    TTestModule* second = nullptr;
    // The reference here is a local, so the global stays on the first module. This form's OnCreate
    // therefore logs "no", and MainForm keeps the first form.
    Application.CreateForm(second);
    EXPECT_EQ(Application.MainForm, TestModule);
    second->SetName("Second");

    // Terminate ends the loop (here before it starts); Run then destroys the forms, last first.
    const HWND window = AllocateHWnd([](TMessage&) { Application.Terminate(); });
    // Posted before Run, so the first pass of Run's loop handles it and calls Terminate.
    PostMessage(window, WM_USER, 0, 0);
    Application.Run();
    EXPECT_THAT(journal, ::testing::ElementsAre("create, global set: yes, menu read: yes",
                                                "create, global set: no, menu read: yes",
                                                "destroyed Second", "destroyed TestModule"));
    // Shut-down clears MainForm once the forms are destroyed.
    EXPECT_EQ(Application.MainForm, nullptr);
}

}  // namespace
