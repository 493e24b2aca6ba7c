// uMain: the status window. It polls the router once a second, writes the values of the status
// page into its seven rows, reports the connection state to the tray controller, and asks for
// the router address at start-up and whenever a request cannot be sent.
#pragma once

#include "components/RotatedTextPanel.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

class TForm_Zelmar : public TForm {
    ZELMAR_CLASS(TForm_Zelmar)
  public:
    explicit TForm_Zelmar(TComponent* AOwner);

    // Components of the window description.
    ZELMAR_PUBLISHED(TPanel, Panel_Frame);
    ZELMAR_PUBLISHED(TPanel, Panel2);
    ZELMAR_PUBLISHED(TRotatedTextPanel, RotatedTextPanel1);
    ZELMAR_PUBLISHED(TSpeedButton, Btn_Close);
    ZELMAR_PUBLISHED(TPanel, Panel_Client);
    ZELMAR_PUBLISHED(TPanel, Panel5);
    ZELMAR_PUBLISHED(TLabel, Label_Version);
    ZELMAR_PUBLISHED(TLabel, Label2);
    ZELMAR_PUBLISHED(TPanel, Panel_Uptime);
    ZELMAR_PUBLISHED(TLabel, Label_Uptime);
    ZELMAR_PUBLISHED(TLabel, Label3);
    ZELMAR_PUBLISHED(TPanel, Panel3);
    ZELMAR_PUBLISHED(TLabel, Label_Lan);
    ZELMAR_PUBLISHED(TLabel, Label4);
    ZELMAR_PUBLISHED(TPanel, Panel4);
    ZELMAR_PUBLISHED(TLabel, Label_LanDhcp);
    ZELMAR_PUBLISHED(TLabel, Label5);
    ZELMAR_PUBLISHED(TPanel, Panel6);
    ZELMAR_PUBLISHED(TLabel, Label_Wan);
    ZELMAR_PUBLISHED(TLabel, Label100);
    ZELMAR_PUBLISHED(TPanel, Panel7);
    ZELMAR_PUBLISHED(TLabel, Label_Dns);
    ZELMAR_PUBLISHED(TLabel, Label8);
    ZELMAR_PUBLISHED(TPanel, Panel_WanDhcp);
    ZELMAR_PUBLISHED(TLabel, Label_WanDhcp);
    ZELMAR_PUBLISHED(TLabel, Label6);
    ZELMAR_PUBLISHED(TTimer, Timer1);

    // Handlers bound by the window description.
    void Timer1Timer(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void RotatedTextPanel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                    int Y);
    void RotatedTextPanel1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void RotatedTextPanel1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y);
    void Btn_CloseClick(TObject* Sender);

    // A title-bar drag and where it was pressed, in the title bar's client coordinates.
    bool Dragging = false;
    Integer DragStartX = 0;
    Integer DragStartY = 0;

    // As typed or given on the command line; never checked or normalised.
    AnsiString RouterAddress;

    // Shows the window and asks for the router address; OK switches polling on, Cancel off.
    // Answers whether OK was pressed (also when the text did not change). OK for a router that
    // another program watches changes nothing here and answers false.
    bool ChangeRouterAddress();
    // Switches polling off: no tick comes, and a request still on its way changes nothing when
    // it ends.
    void StopPolling();

  private:
    // Sets a flag for the life of a poll cycle.
    class TCycleScope {
      public:
        explicit TCycleScope(bool& running) : running_(running) { running_ = true; }
        ~TCycleScope() { running_ = false; }
        TCycleScope(const TCycleScope&) = delete;
        TCycleScope& operator=(const TCycleScope&) = delete;

      private:
        bool& running_;
    };

    // How an address dialog was answered. Taken: OK for a router that another program of this
    // user and log watches; that program showed its status window, and this one keeps its
    // address.
    enum class TAddressAnswer { Cancel, Ok, Taken };
    // The address dialog titled `Caption`; OK stores the text typed into RouterAddress.
    TAddressAnswer AskRouterAddress(const AnsiString& Caption);
    // What an address dialog's answer does: OK polls, Cancel stops watching the router.
    void PollOrStop(bool Answer);
    // Whether a cycle that asked the router at `Address`, when polling had been stopped `Stops`
    // times, may still act on the answer.
    bool StillWanted(const AnsiString& Address, unsigned Stops) const;

    // A cycle is between its start and its end, waiting for the router or for its dialog.
    bool cycleRunning_ = false;
    // How often ChangeRouterAddress was answered: a cycle leaves polling as such an answer left
    // it.
    unsigned addressAnswers_ = 0;
    // How often polling was stopped.
    unsigned pollingStops_ = 0;
};

extern TForm_Zelmar* Form_Zelmar;
