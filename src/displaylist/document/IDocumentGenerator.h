// What a document asks of the generator that reads its other sources through loaders. The
// generator builds on the documents, so documents reach it through this interface: a program
// that carries the generator registers it, and documents of any other program open packages,
// page files and containers only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class IDocLoadingInterface;
class ZODPage;

class IDocumentGenerator {
 public:
  virtual ~IDocumentGenerator() = default;

  // Opens a source (the memory block when given, else the file) as the type (recognised from
  // the content when empty); the loader's key for it, empty when no loader could open it.
  virtual DLString OpenLoaderSource(const DLString& path, const DLString& type, const void* memory, int& pageCount,
                                    bool& hasPageNames) = 0;
  // Reads a page of the source into the page, numbered as the document's page; false when the
  // loader could not.
  virtual bool ReadLoaderPage(const DLString& key, int sourcePage, int documentPage, ZODPage& page) = 0;
  // The loader's name of a page; false when it has none.
  virtual bool GetLoaderPageName(const DLString& key, int sourcePage, DLString& name) = 0;
  // The source's bookmarks go to the document's bookmark tree.
  virtual void ReadLoaderBookmarks(const DLString& key) = 0;
  virtual void ReleaseLoaderSource(const DLString& key) = 0;

  // Every page a loader generates carries the stamps: an image file, a text, a position 0..3.
  virtual void AddStamp(const DLString& imageFile, const DLString& text, int position) = 0;
  // Page numbers the loader gives (page links, bookmarks) are the source's: from now on they
  // become the document pages the map gives for them.
  virtual void SetPageNumberMap(std::function<int(int)> map) = 0;
  // Writes the page's text as "page<number>.txt" into the folder.
  virtual void WriteTextDump(ZODPage& page, int number, const DLString& folder) = 0;
};

using DocumentGeneratorFactory = std::unique_ptr<IDocumentGenerator> (*)(IDocLoadingInterface& document);

// The generator of the program: set once by the program's generator library.
void RegisterDocumentGeneratorFactory(DocumentGeneratorFactory factory);
// A generator for the document; null in a program without one.
std::unique_ptr<IDocumentGenerator> MakeDocumentGenerator(IDocLoadingInterface& document);

}  // namespace OXU
