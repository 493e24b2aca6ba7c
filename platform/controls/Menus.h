// Menus: items with captions, access keys, separators and click handlers, and the popup menu
// that shows them at a point.
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/Popup.h"
#include "platform/core/Classes.h"

// One menu item. A caption of "-" is a separator line; "&" marks the next letter as the access
// key ("&&" is a plain ampersand). Items made inside a menu's object in a description join it.

class TMenuItem : public TComponent {
    ZELMAR_CLASS(TMenuItem)
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    AnsiString Caption;
    TNotifyEvent OnClick;

    // The items under this one, in menu order. They stay owned by their owner component.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(index); }
    TMenuItem* Parent() const { return parent_; }
    bool IsLine() const { return Caption == "-"; }
    // The number by which a chosen item is reported back to its menu.
    UINT Command() const { return command_; }
    TMenuItem* Find(UINT command);

    // Runs OnClick, as choosing the item does.
    virtual void Click();

    void SetParentComponent(TComponent* parent) override;
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  private:
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    UINT command_;
};

// The menu under `items` as the backend shows it, the top level with command 0.
backend::TMenuEntry MenuEntryOf(const TMenuItem& items);

// A menu shown at a point on demand.
class TPopupMenu : public TComponent {
    ZELMAR_CLASS(TPopupMenu)
  public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    // The menu's top level; its items are the menu's entries.
    TMenuItem* Items() const { return items_.get(); }
    TPopupAlignment Alignment = paLeft;

    // Shows the menu with its left edge (paLeft), right edge (paRight) or middle (paCenter) at
    // X and its top at Y, in screen coordinates, and returns when it has closed. A chosen item's
    // OnClick runs afterwards, from the message loop, as the original platform posted it.
    virtual void Popup(int X, int Y);

    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  private:
    void Command(UINT command);
    std::unique_ptr<TMenuItem> items_;
    HWND window_;  // receives the chosen item's command
};
