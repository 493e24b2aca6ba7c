// Pictures: the icon object that components hold and descriptions load.
#pragma once

#include "platform/core/Classes.h"

// An icon picture, by handle. The handles come from LoadIcon and are shared, so an icon never
// destroys its handle and copies share it.
class TIcon : public TPersistent {
    ZELMAR_CLASS(TIcon)
  public:
    bool Empty() const { return handle_ == nullptr; }
    HICON Handle() const { return handle_; }
    void SetHandle(HICON handle) { handle_ = handle; }

    // Copies another icon's picture.
    void Assign(const TPersistent& source) override;
    // Picture = resource 'NAME': the icon resource of the program, by name.
    bool WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) override;

  private:
    HICON handle_ = nullptr;
};
