// The icon object.
#include "platform/controls/Graphics.h"

#include "platform/core/Loader.h"
#include "platform/winapi/Windows.h"

// From another TIcon only the handle is taken, so both objects then hold the same icon. Any other
// source goes to TPersistent::Assign.
void TIcon::Assign(const TPersistent& source) {
    if (const auto* icon = dynamic_cast<const TIcon*>(&source)) {
        handle_ = icon->handle_;
        return;
    }
    TPersistent::Assign(source);
}

bool TIcon::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TIcon> properties{
        {"Picture",
         [](TIcon& icon, const TPropValue& v, TReader&) {
             const AnsiString& resource = v.AsResource();
             // The resource is looked up in the program's own module. If it is missing, the read
             // fails and the previous handle stays.
             const HICON handle = LoadIcon(HInstance, resource.c_str());
             if (!handle) throw EReadError("the program carries no icon '" + resource + "'");
             icon.handle_ = handle;
         }},
    };
    return properties.Write(*this, name, value, reader) ||
           TPersistent::WriteProperty(name, value, reader);
}
