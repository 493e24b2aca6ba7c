// Reads window descriptions: parses the text line by line and applies each line at once.
#include "platform/core/Loader.h"

#include <cctype>
#include <sstream>

namespace {

// Strips spaces, tabs and CRs from both ends, so a CR left by CR LF line ends goes too. A line of
// only these characters becomes empty.
AnsiString Trim(const AnsiString& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == AnsiString::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool IsIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Rejects an empty name or one that starts with a digit. For example, "fsBold" and "_x1" pass,
// while "1a" and "a-b" fail.
bool IsIdentifier(const AnsiString& s) {
    if (s.empty() || !IsIdentStart(s[0])) return false;
    for (char c : s) {
        if (!IsIdentChar(c)) return false;
    }
    return true;
}

// 'text' pieces ('' inside is a quote) and #nnn bytes, joined without spaces.
AnsiString ParseString(const AnsiString& s) {
    AnsiString out;
    std::size_t i = 0;
    // Consumes the text piece by piece; empty text gives an empty string. For example, 'it''s'#33
    // yields it's followed by the byte 33.
    while (i < s.size()) {
        if (s[i] == '\'') {
            ++i;
            for (;;) {
                if (i >= s.size()) throw EReadError("unterminated string");
                if (s[i] == '\'') {
                    // A doubled quote adds one literal quote and stays inside the piece; a single
                    // quote closes it.
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += s[i++];
            }
        } else if (s[i] == '#') {
            std::size_t end = i + 1;
            while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
            if (end == i + 1) throw EReadError("'#' must be followed by a byte code");
            const int code = std::stoi(s.substr(i + 1, end - i - 1));
            // Digits alone are accepted here, so the only range check needed is the upper bound.
            if (code > 255) throw EReadError("byte code above 255: " + s.substr(i, end - i));
            out += static_cast<char>(code);
            i = end;
        } else {
            // Anything between pieces is rejected, a space included, so 'a' 'b' fails.
            throw EReadError("unexpected text in a string: " + s.substr(i));
        }
    }
    return out;
}

// The kind is chosen by the first character: a quote or # means a string, [ a set, the word
// resource a resource, then an identifier, and otherwise an integer.
TPropValue ParseValue(const AnsiString& s) {
    TPropValue v;
    if (s.empty()) throw EReadError("missing value");
    if (s[0] == '\'' || s[0] == '#') {
        v.Kind = TPropValue::String;
        v.Text = ParseString(s);
    } else if (s[0] == '[') {
        if (s.back() != ']') throw EReadError("a set must end with ']'");
        v.Kind = TPropValue::Set;
        // Members are split at commas and trimmed, and each must be an identifier. For example,
        // [fsBold, fsItalic] gives two items, and [a,,b] fails on the empty one.
        std::stringstream items(s.substr(1, s.size() - 2));
        for (AnsiString item; std::getline(items, item, ',');) {
            item = Trim(item);
            if (!IsIdentifier(item)) throw EReadError("not a set member: '" + item + "'");
            v.Items.push_back(item);
        }
        if (v.Items.size() == 1 && v.Items[0].empty()) v.Items.clear();
    } else if (s.rfind("resource", 0) == 0 && s.size() > 8 && !IsIdentChar(s[8])) {
        v.Kind = TPropValue::Resource;
        v.Text = ParseString(Trim(s.substr(8)));
    } else if (IsIdentifier(s)) {
        v.Kind = TPropValue::Identifier;
        v.Text = s;
    } else {
        // A leading $ means hexadecimal. `used` must cover the whole text, the $ included, so
        // "12px" (2 of 4 characters) is rejected. A stoll failure (no digits, overflow) sets used
        // to 0 and is rejected too.
        v.Kind = TPropValue::Integer;
        std::size_t used = 0;
        try {
            v.IntValue = s[0] == '$' ? std::stoll(s.substr(1), &used, 16) : std::stoll(s, &used);
            if (s[0] == '$') ++used;
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != s.size()) throw EReadError("not a value: " + s);
    }
    return v;
}

const char* KindName(TPropValue::TKind kind) {
    switch (kind) {
        case TPropValue::Integer:
            return "an integer";
        case TPropValue::String:
            return "a string";
        case TPropValue::Identifier:
            return "an identifier";
        case TPropValue::Set:
            return "a set";
        case TPropValue::Resource:
            return "a resource";
    }
    // Reached only for a kind outside the enumeration.
    return "a value";
}

void Expect(const TPropValue& v, TPropValue::TKind kind) {
    if (v.Kind != kind) {
        throw EReadError(std::string("expected ") + KindName(kind) + ", found " + KindName(v.Kind));
    }
}

}  // namespace

// Only the identifiers True and False, matched case-sensitively, are accepted; any other kind or
// text raises.
bool TPropValue::AsBoolean() const {
    if (Kind == Identifier && Text == "True") return true;
    if (Kind == Identifier && Text == "False") return false;
    throw EReadError("expected True or False");
}

Int64 TPropValue::AsInteger() const {
    Expect(*this, Integer);
    return IntValue;
}

const AnsiString& TPropValue::AsString() const {
    Expect(*this, String);
    return Text;
}

const AnsiString& TPropValue::AsIdentifier() const {
    Expect(*this, Identifier);
    return Text;
}

const AnsiString& TPropValue::AsResource() const {
    Expect(*this, Resource);
    return Text;
}

// Answers the position in `names` of the first match. For example, with {"paLeft", "paRight"} the
// value paRight gives 1.
int TPropValue::AsEnum(std::initializer_list<const char*> names) const {
    Expect(*this, Identifier);
    int index = 0;
    for (const char* name : names) {
        if (Text == name) return index;
        ++index;
    }
    throw EReadError("unknown value '" + Text + "'");
}

// Each member is wrapped as an identifier so that AsEnum does the lookup and raises for an unknown
// member. A member written twice gives its index twice.
std::vector<int> TPropValue::AsEnumSet(std::initializer_list<const char*> names) const {
    Expect(*this, Set);
    std::vector<int> members;
    for (const AnsiString& item : Items) {
        TPropValue member;
        member.Kind = Identifier;
        member.Text = item;
        members.push_back(member.AsEnum(names));
    }
    return members;
}

TReader::TReader(TComponent& root, AnsiString sourceName)
    : root_(root), source_(std::move(sourceName)) {}

// "nil" assigns null, and the root's own name assigns the root. A name not yet created is queued
// with the current line and "Name.Property", so that Read can resolve it after the last line and
// report a failure at the referring line.
void TReader::ReferTo(const TPropValue& value, std::function<void(TComponent*)> assign) {
    const AnsiString& name = value.AsIdentifier();
    if (name == "nil") {
        assign(nullptr);
    } else if (TComponent* c = name == root_.Name() ? &root_ : root_.FindComponent(name)) {
        assign(c);
    } else {
        fixups_.push_back({name, std::move(assign), line_, where_});
    }
}

void TReader::Read(const AnsiString& text) {
    std::vector<TComponent*> stack;  // the objects open at this line
    std::vector<TComponent*> loaded;
    std::istringstream lines(text);
    // These alias the members so that ReferTo records the position of the line being applied.
    int& lineNo = line_;
    AnsiString& where = where_;
    auto fail = [&](const std::string& message) -> EReadError {
        return EReadError(source_ + ":" + std::to_string(lineNo) + ": " +
                          (where.empty() ? "" : where + ": ") + message);
    };
    for (AnsiString raw; std::getline(lines, raw);) {
        ++lineNo;
        where.clear();
        const AnsiString line = Trim(raw);
        // Blank lines and comment lines are skipped but still counted, so reported line numbers
        // match the text.
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        try {
            if (line.rfind("object ", 0) == 0) {
                const auto colon = line.find(':');
                if (colon == AnsiString::npos) throw EReadError("expected 'object Name: TClass'");
                // 7 is the length of "object "; the name runs up to the first colon.
                const AnsiString name = Trim(line.substr(7, colon - 7));
                const AnsiString cls = Trim(line.substr(colon + 1));
                where = name;
                if (!IsIdentifier(name) || !IsIdentifier(cls)) {
                    throw EReadError("expected 'object Name: TClass'");
                }
                TComponent* component = nullptr;
                // The first object is the root itself and must be of the root's class; a second
                // top-level object is rejected.
                if (stack.empty()) {
                    if (!loaded.empty()) throw EReadError("a description holds one root object");
                    if (cls != root_.ClassName()) {
                        throw EReadError("the root is a " + std::string(root_.ClassName()) +
                                         ", not a " + cls);
                    }
                    component = &root_;
                } else {
                    // Names must be unique among the root's components. Each child is made by its
                    // class's factory with the root as owner.
                    if (root_.FindComponent(name)) throw EReadError("duplicate name");
                    const TComponentFactory factory = FindComponentFactory(cls);
                    if (!factory) throw EReadError("unknown class " + cls);
                    component = factory(&root_);
                }
                // csLoading is set before any property of the component is written; Loaded is
                // called only after the whole read.
                component->SetState(csLoading, true);
                component->SetName(name);
                loaded.push_back(component);
                // The root gets no parent. A child's parent is the innermost open object, and the
                // root's published field of that name is pointed at it.
                if (!stack.empty()) {
                    component->SetParentComponent(stack.back());
                    root_.SetPublishedField(name, component);
                }
                stack.push_back(component);
            } else if (line == "end") {
                if (stack.empty()) throw EReadError("'end' without an object");
                stack.pop_back();
            } else {
                if (stack.empty()) throw EReadError("a property outside any object");
                const auto eq = line.find('=');
                if (eq == AnsiString::npos) throw EReadError("expected 'Property = value'");
                const AnsiString path = Trim(line.substr(0, eq));
                where = stack.back()->Name() + "." + path;
                const TPropValue value = ParseValue(Trim(line.substr(eq + 1)));
                TPersistent* target = stack.back();
                std::size_t start = 0;
                // Each dotted part but the last selects an object property. For example,
                // Icon.Picture writes Picture on the object that Icon holds.
                for (auto dot = path.find('.'); dot != AnsiString::npos;
                     start = dot + 1, dot = path.find('.', start)) {
                    target = target->PropertyObject(path.substr(start, dot - start));
                    if (!target) throw EReadError("no such object property");
                }
                const AnsiString name = path.substr(start);
                // WriteProperty answering false means the target has no such property.
                if (!IsIdentifier(name) || !target->WriteProperty(name, value, *this)) {
                    throw EReadError(std::string("unknown property of ") + target->ClassName());
                }
            }
        } catch (const EReadError& e) {
            // Adds source, line and "Name.Property" to the message. Exceptions other than
            // EReadError pass through without them.
            throw fail(e.Message());
        }
    }
    where.clear();
    if (!stack.empty()) throw fail("missing 'end' of " + stack.back()->Name());
    if (loaded.empty()) throw fail("no object in the description");
    // Forward references are bound only here, after every component exists. Line and context are
    // set back to the referring line for the error message.
    for (TFixup& fixup : fixups_) {
        TComponent* c = root_.FindComponent(fixup.name);
        lineNo = fixup.line;
        where = fixup.where;
        if (!c) throw fail("no component named " + fixup.name);
        fixup.assign(c);
    }
    fixups_.clear();
    // The root last, so that it sees its components complete.
    for (auto it = loaded.begin() + 1; it != loaded.end(); ++it) (*it)->Loaded();
    root_.Loaded();
}
