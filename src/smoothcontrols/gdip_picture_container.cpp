// Smooth controls: the picture container and the units' start-up.
#include "smoothcontrols/gdip_picture_container.h"

#include <cstdint>

#include "smoothcontrols/gdip_fill.h"

namespace quenvar {

namespace {

// Capitals for a to z only, as the lookup compares names.
String UpperAscii(String text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The number of starts not yet matched by a stop; the units run while it is above zero.
int g_unit_starts = 0;
std::uintptr_t g_gdiplus_token = 0;
unsigned g_fill_format = 0;
// Registered formats live above the predefined ones, as on the original platform.
constexpr unsigned kFirstRegisteredFormat = 0xC000;

}  // namespace

TPictureItem::TPictureItem(TPictureCollection* collection) : collection_(collection) {}

void TPictureItem::Assign(const TObject* source) {
  const auto* other = dynamic_cast<const TPictureItem*>(source);
  // The cast gives null for a null source too, so that raises as well, before anything in this
  // item has changed.
  if (!other) throw EInvalidCast("Invalid class typecast");
  Name = other->Name;
  Tag = other->Tag;
  picture_->Assign(other->picture_.get());
}

TPictureItem* TPictureCollection::Add() {
  // The collection owns the item. Items are held by pointer, so the returned address stays good
  // while the list grows, until Clear or the end of the collection.
  items_.push_back(std::make_unique<TPictureItem>(this));
  return items_.back().get();
}

TGDIPPictureContainer::TGDIPPictureContainer(TComponent* owner)
    : TComponent(owner), items_(std::make_unique<TPictureCollection>(this)) {}

TGDIPPicture* TGDIPPictureContainer::FindPicture(const String& name) {
  const String wanted = UpperAscii(name);
  for (int i = 0; i < items_->Count(); ++i) {
    if (UpperAscii(items_->Items(i)->Name) == wanted) return &items_->Items(i)->Picture();
  }
  return nullptr;
}

void StartSmoothControlUnits() {
  if (g_unit_starts++ > 0) return;
  GdiplusStartupInput input;
  GdiplusStartupOutput output;
  gdip::GdiplusStartup(&g_gdiplus_token, &input, &output);
  g_fill_format = kFirstRegisteredFormat;
}

void StopSmoothControlUnits() {
  // After two starts the first stop takes the count from 2 to 1 and returns, and the second
  // reaches 0 and shuts down. A stop without a start is ignored, so the count never goes negative.
  if (g_unit_starts == 0 || --g_unit_starts > 0) return;
  g_fill_format = 0;
  gdip::GdiplusShutdown(g_gdiplus_token);
  g_gdiplus_token = 0;
}

unsigned FillClipboardFormat() { return g_fill_format; }

}  // namespace quenvar
