// Smooth controls: the picture container (named pictures the panel caption's
// mini-HTML looks up) and the start-up and shut-down of the library's units.
#pragma once

#include <memory>
#include <vector>

#include "smoothcontrols/gdip_picture.h"

namespace quenvar {

class TPictureCollection;

class TPictureItem : public TObject {
 public:
  explicit TPictureItem(TPictureCollection* collection);
  const char* ClassName() const override { return "TPictureItem"; }

  // From another TPictureItem: Name, Tag and the picture's bytes. Any other
  // source raises EInvalidCast.
  void Assign(const TObject* source);

  TGDIPPicture& Picture() { return *picture_; }
  void SetPicture(const TGDIPPicture* picture) { picture_->Assign(picture); }
  String Name;
  int Tag = 0;
  TPictureCollection* Collection() const { return collection_; }

 private:
  TPictureCollection* collection_;
  std::unique_ptr<TGDIPPicture> picture_ = std::make_unique<TGDIPPicture>();
};

class TPictureCollection : public TObject {
 public:
  explicit TPictureCollection(TComponent* owner) : owner_(owner) {}
  const char* ClassName() const override { return "TPictureCollection"; }
  // The container: the designer and layouts see the items as its own.
  TComponent* Owner() const { return owner_; }
  TPictureItem* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TPictureItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  void Clear() { items_.clear(); }

 private:
  TComponent* owner_;
  std::vector<std::unique_ptr<TPictureItem>> items_;
};

class TGDIPPictureContainer : public TComponent {
 public:
  explicit TGDIPPictureContainer(TComponent* owner);
  const char* ClassName() const override { return "TGDIPPictureContainer"; }

  TPictureCollection& Items() { return *items_; }
  // The first item's picture whose Name equals name, a-z compared as capitals;
  // null when none does.
  virtual TGDIPPicture* FindPicture(const String& name);
  String Version() const { return "1.0.0.0"; }
  void SetVersion(const String&) {}

 private:
  std::unique_ptr<TPictureCollection> items_;
};

// The units' start-up, once however often it is asked for, in their order:
// GDI+, the fill's clipboard format "GDI+ Fill". OLE and the theme library
// exist only on the original platform and are not started here: no control
// calls them. Shut-down undoes what start-up did, in reverse.
void StartSmoothControlUnits();
void StopSmoothControlUnits();
// The id of "GDI+ Fill" while the units run, 0 otherwise.
unsigned FillClipboardFormat();

// Start-up for as long as the object lives.
class SmoothControlUnits {
 public:
  SmoothControlUnits() { StartSmoothControlUnits(); }
  ~SmoothControlUnits() { StopSmoothControlUnits(); }
  SmoothControlUnits(const SmoothControlUnits&) = delete;
  SmoothControlUnits& operator=(const SmoothControlUnits&) = delete;
};

}  // namespace quenvar
