// Window descriptions: a small text format that lists a root component's settings and the
// components it owns, read in file order with each property write taking effect at once.
//
//   object Form_Hidden: TForm_Hidden        the root; its class must match the object read into
//     OnCreate = FormCreate                 a handler the root publishes
//     object PopupMenu1: TPopupMenu         a component owned by the root
//       Alignment = paRight                 an identifier (also True/False, colours, ...)
//       object Test11: TMenuItem            a nested object: its parent component is PopupMenu1
//         Caption = '&Informations...'      a string: Windows-1252 bytes, '' for a quote and
//       end                                 #233 (a byte by its code) joined without spaces
//     end
//     object TrayIcon1: TTrayIcon
//       Icon.Picture = resource 'UNKNOWN'   a dotted name writes into the object Icon holds
//       PopupMenu = PopupMenu1              a component of the root, by name
//     end
//     Font.Style = [fsBold]                 a set
//     Width = 214                           an integer
//   end
//
// Lines starting with // are comments.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Classes.h"

// A value as written in a description.
class TPropValue {
  public:
    enum TKind { Integer, String, Identifier, Set, Resource };

    TKind Kind = Integer;
    Int64 IntValue = 0;
    AnsiString Text;                // a string, an identifier, or a resource name
    std::vector<AnsiString> Items;  // the members of a set

    // Typed reads; each raises EReadError naming what was expected when the kind differs.
    bool AsBoolean() const;
    Int64 AsInteger() const;
    const AnsiString& AsString() const;
    const AnsiString& AsIdentifier() const;
    const AnsiString& AsResource() const;
    // An identifier out of a list of names; answers its index.
    int AsEnum(std::initializer_list<const char*> names) const;
    // A set of identifiers out of a list of names; answers their indexes, in the set's order.
    std::vector<int> AsEnumSet(std::initializer_list<const char*> names) const;
};

// Reads one description into a root. Property writers get it to resolve references.
class TReader {
  public:
    TReader(TComponent& root, AnsiString sourceName);

    // Reads the description text into the root: creates the components (owned by the root),
    // writes their properties in file order, then resolves forward references and calls
    // Loaded on every component read. Errors are EReadError naming the source and line.
    void Read(const AnsiString& text);

    TComponent& Root() const { return root_; }

    // Binds a component reference: `assign` gets the component of the root named by the value
    // (now, or at the end of the read when it comes later in the file).
    void ReferTo(const TPropValue& value, std::function<void(TComponent*)> assign);

    // The root's handler named by the value, as the event type E.
    template <class E>
    E Handler(const TPropValue& value) const {
        const std::any* method = root_.PublishedMethod(value.AsIdentifier());
        if (!method) throw EReadError("the root publishes no handler '" + value.Text + "'");
        if (const E* handler = std::any_cast<E>(method)) return *handler;
        throw EReadError("handler '" + value.Text + "' has the wrong signature for this event");
    }

  private:
    TComponent& root_;
    AnsiString source_;
    struct TFixup {
        AnsiString name;
        std::function<void(TComponent*)> assign;
        int line;
        AnsiString where;
    };
    std::vector<TFixup> fixups_;
    int line_ = 0;
    AnsiString where_;  // "Name.Property" of the line being applied
};
