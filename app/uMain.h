// uMain: the status window. It polls the router once a second, writes the values of the status
// page into its seven rows, reports the connection state to the tray controller, and asks for
// the router address at start-up and whenever a request cannot be sent.
#pragma once

#include "components/RotatedTextPanel.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TForm_Zelmar : public TForm {
    ZELMAR_CLASS(TForm_Zelmar)
  public:
    explicit TForm_Zelmar(TComponent* AOwner);

    // Components of the window description.
    TPanel* Panel_Frame;
    TPanel* Panel2;
    TRotatedTextPanel* RotatedTextPanel1;
    TSpeedButton* Btn_Close;
    TPanel* Panel_Client;
    TPanel* Panel5;
    TLabel* Label_Version;
    TLabel* Label2;
    TPanel* Panel_Uptime;
    TLabel* Label_Uptime;
    TLabel* Label3;
    TPanel* Panel3;
    TLabel* Label_Lan;
    TLabel* Label4;
    TPanel* Panel4;
    TLabel* Label_LanDhcp;
    TLabel* Label5;
    TPanel* Panel6;
    TLabel* Label_Wan;
    TLabel* Label100;
    TPanel* Panel7;
    TLabel* Label_Dns;
    TLabel* Label8;
    TPanel* Panel_WanDhcp;
    TLabel* Label_WanDhcp;
    TLabel* Label6;
    TTimer* Timer1;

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
    // Answers whether OK was pressed (also when the text did not change).
    bool ChangeRouterAddress();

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

    // The address dialog titled `Caption`; OK stores the text typed into RouterAddress.
    bool AskRouterAddress(const AnsiString& Caption);
    // Whether a cycle that asked the router at `Address` may still act on the answer.
    bool StillWanted(const AnsiString& Address) const;

    // A cycle is between its start and its end, waiting for the router or for its dialog.
    bool cycleRunning_ = false;
    // How often ChangeRouterAddress was answered: a cycle leaves polling as such an answer left
    // it.
    unsigned addressAnswers_ = 0;
};

extern TForm_Zelmar* Form_Zelmar;
