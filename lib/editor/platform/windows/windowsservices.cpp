/*
 * Holds the process's Direct2D, DirectWrite and WIC factories and the module's shared ImageStore,
 * each made on first request and kept until stopWindowsBackEnd releases them; stopPlatform is the
 * platform-neutral way into that shutdown. A failed creation leaves its pointer null, so the next
 * request tries again.
 */
#include "editor/platform/windows/windowsservices.h"

#include "editor/editorlibrary.h"
#include "editor/platform/platformlifetime.h"
#include "editor/platform/windows/comref.h"
#include "editor/platform/windows/directwritefonts.h"
#include "editor/platform/windows/imagestore.h"
#include "editor/resources.h"

#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>

namespace mirvant::editor {

namespace {

// Plain references released only by stopWindowsBackEnd: at process exit the
// system DLLs may be gone before a static destructor could release them.
ID2D1Factory* d2dFactory = nullptr;
IDWriteFactory* dwriteFactory = nullptr;
IWICImagingFactory* wicFactory = nullptr;
std::shared_ptr<ImageStore> images;

} // namespace

HMODULE moduleInstance ()
{
	// A non-null handle from editorModuleHandle comes first; otherwise the module holding this
	// function's own code is found from its address without taking a reference.
	if (void* started = editorModuleHandle ())
		return static_cast<HMODULE> (started);
	HMODULE module = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&moduleInstance), &module);
	return module;
}

ID2D1Factory* direct2DFactory ()
{
	if (!d2dFactory)
	{
		D2D1_FACTORY_OPTIONS options {};
		options.debugLevel = D2D1_DEBUG_LEVEL_NONE;
		D2D1CreateFactory (D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof (ID2D1Factory), &options,
		                   reinterpret_cast<void**> (&d2dFactory));
	}
	return d2dFactory;
}

IDWriteFactory* directWriteFactory ()
{
	if (!dwriteFactory)
		DWriteCreateFactory (DWRITE_FACTORY_TYPE_SHARED, __uuidof (IDWriteFactory),
		                     reinterpret_cast<IUnknown**> (&dwriteFactory));
	return dwriteFactory;
}

IWICImagingFactory* imagingFactory ()
{
	if (!wicFactory)
		CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
		                  reinterpret_cast<void**> (&wicFactory));
	return wicFactory;
}

std::shared_ptr<ImageStore> moduleImages ()
{
	if (!images)
		images = std::make_shared<ImageStore> ([] (const std::string& name) { return loadResource (name); });
	return images;
}

void stopWindowsBackEnd ()
{
	// Only this module-wide reference is dropped; an editor still holding the store keeps it alive
	// until it lets go.
	images.reset ();
	terminateFonts ();
	releaseReference (wicFactory);
	releaseReference (dwriteFactory);
	releaseReference (d2dFactory);
}

void stopPlatform ()
{
	stopWindowsBackEnd ();
}

} // namespace mirvant::editor
