// Bitmaps: pictures from the program's resources, shared between copies.
#include <string>

#include "platform/backend/Picture.h"
#include "platform/backend/Toolkit.h"
#include "platform/controls/Canvas.h"
#include "platform/core/Loader.h"

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

bool TBitmap::Empty() const {
    return !picture_;
}

int TBitmap::Width() const {
    return picture_ ? picture_->Width() : 0;
}

int TBitmap::Height() const {
    return picture_ ? picture_->Height() : 0;
}

// Out of range answers clNone, and that covers an empty bitmap too, whose width and height are 0.
TColor TBitmap::Pixel(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= Width() || Y >= Height()) return clNone;
    return picture_->Pixel(X, Y);
}

// The bottom-left pixel; on an empty bitmap Y is -1, so clNone.
TColor TBitmap::TransparentColor() const {
    return Pixel(0, Height() - 1);
}

// A failed decode leaves the bitmap as it was; a good one drops the scaled versions, which
// belonged to the old picture.
bool TBitmap::LoadFromBytes(const AnsiString& bytes) {
    std::shared_ptr<const TPicture> picture = Toolkit().DecodeBitmap(bytes);
    if (!picture) return false;
    picture_ = std::move(picture);
    scaled_.clear();
    if (OnChange) OnChange();
    return true;
}

// For a scale of 150, "bitmaps/<name>_150.bmp" is looked for; a missing version is skipped, but
// one that fails to decode throws. Members change only at the end, so a throw leaves the bitmap as
// it was.
void TBitmap::LoadFromResourceName(HINSTANCE, const AnsiString& name) {
    const auto bytes = Toolkit().EmbeddedFile("bitmaps/" + name + ".bmp");
    std::shared_ptr<const TPicture> picture = bytes ? Toolkit().DecodeBitmap(*bytes) : nullptr;
    if (!picture) throw EReadError("the program carries no bitmap '" + name + "'");
    std::vector<std::pair<int, std::shared_ptr<const TPicture>>> scaled;
    for (const int percent : Scales) {
        const auto version =
            Toolkit().EmbeddedFile("bitmaps/" + name + "_" + std::to_string(percent) + ".bmp");
        if (!version) continue;
        std::shared_ptr<const TPicture> decoded = Toolkit().DecodeBitmap(*version);
        if (!decoded) {
            throw EReadError("the bitmap '" + name + "' for " + std::to_string(percent) +
                             " % holds no picture");
        }
        scaled.emplace_back(percent, std::move(decoded));
    }
    picture_ = std::move(picture);
    scaled_ = std::move(scaled);
    if (OnChange) OnChange();
}

// The last version in Scales' order whose scale is at most percent wins: with versions for 125
// then 150, percent 140 gives 125, and below 125 the base picture.
const TPicture* TBitmap::PictureFor(int percent) const {
    const TPicture* best = picture_.get();
    for (const auto& [scale, picture] : scaled_) {
        if (scale <= percent) best = picture.get();
    }
    return best;
}

// Shares the source's const pictures instead of copying them; anything but a bitmap goes to
// TPersistent::Assign.
void TBitmap::Assign(const TPersistent& source) {
    const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
    if (!bitmap) return TPersistent::Assign(source);
    picture_ = bitmap->picture_;
    scaled_ = bitmap->scaled_;
    if (OnChange) OnChange();
}

// Picture loads by resource name and throws as LoadFromResourceName does; other names go to
// TPersistent.
bool TBitmap::WriteProperty(const AnsiString& name, const TPropValue& value, TReader& reader) {
    static const TPropertyTable<TBitmap> properties{
        {"Picture", [](TBitmap& b, const TPropValue& v,
                       TReader&) { b.LoadFromResourceName(nullptr, v.AsResource()); }},
    };
    return properties.Write(*this, name, value, reader) ||
           TPersistent::WriteProperty(name, value, reader);
}
