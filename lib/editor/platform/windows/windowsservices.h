// What every part of the Windows back end shares: the module that holds the
// editor library and the library's one Direct2D, DirectWrite and WIC
// factory each. The factories are made on first use on the UI thread and
// released when the editor library stops.
#pragma once

#include <windows.h>

#include <memory>

struct ID2D1Factory;
struct IDWriteFactory;
struct IWICImagingFactory;

namespace mirvant::editor {

class ImageStore;

// The module (DLL or program) this code was linked into: its resources are
// the editor's. The handle the editor library was started with, or else
// (a program that links the library) found from an address inside it.
HMODULE moduleInstance ();

// The library's factories, without a reference for the caller; null when the
// system has none (WIC also needs COM initialised on the calling thread,
// which every host does on its UI thread).
ID2D1Factory* direct2DFactory ();
IDWriteFactory* directWriteFactory ();
IWICImagingFactory* imagingFactory ();

// The editors' bitmaps from the module's resources, decoded once for all
// editors until the back end stops.
std::shared_ptr<ImageStore> moduleImages ();

// Stops the back end: the embedded fonts go for good (fonts made later come
// from the system), then the factories. Editors opened later make new ones.
void stopWindowsBackEnd ();

} // namespace mirvant::editor
