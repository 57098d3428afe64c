#include "embeddedfontcollection.h"

#include "editor/platform/windows/comref.h"
#include "editor/platform/windows/windowsservices.h"

#include <dwrite_3.h>

namespace mirvant {

namespace {

// The resource that holds the one font the module may embed.
constexpr const wchar_t* kFontResourceName = L"PretendardRegular";

} // namespace

EmbeddedFontCollection::EmbeddedFontCollection ()
{
	IDWriteFactory* factory = editor::directWriteFactory ();
	if (!factory)
		return;
	// Font sets and in-memory loaders need IDWriteFactory5 (Windows 10 1703 on).
	if (FAILED (factory->QueryInterface (__uuidof (IDWriteFactory5), reinterpret_cast<void**> (&dwriteFactory))))
	{
		dwriteFactory = nullptr;
		return;
	}

	dwriteFactory->CreateInMemoryFontFileLoader (&fontFileLoader);
	if (fontFileLoader)
		dwriteFactory->RegisterFontFileLoader (fontFileLoader);

	IDWriteFontSetBuilder1* builder = nullptr;
	dwriteFactory->CreateFontSetBuilder (&builder);

	const HMODULE module = editor::moduleInstance ();
	if (HRSRC found = FindResourceW (module, kFontResourceName, MAKEINTRESOURCEW (10) /* RT_RCDATA */))
	{
		const DWORD size = SizeofResource (module, found);
		const HGLOBAL loaded = LoadResource (module, found);
		const void* locked = loaded ? LockResource (loaded) : nullptr;
		if (loaded && locked)
			fontResources.push_back ({locked, static_cast<UINT32> (size)});
	}

	if (fontFileLoader && builder)
	{
		for (const FontResource& resource : fontResources)
		{
			// The loader owns the reference, so DirectWrite reads the module's
			// bytes in place instead of copying them.
			IDWriteFontFile* file = nullptr;
			fontFileLoader->CreateInMemoryFontFileReference (dwriteFactory, resource.data, resource.size,
			                                                 fontFileLoader, &file);
			if (file)
			{
				builder->AddFontFile (file);
				file->Release ();
			}
		}
	}

	if (builder)
		builder->CreateFontSet (&fontSet);
	if (fontSet)
		dwriteFactory->CreateFontCollectionFromFontSet (fontSet, &fontCollection);
	// A set without its collection would send lookups to a collection that
	// cannot serve them: keep both or neither.
	if (!fontCollection)
		editor::releaseReference (fontSet);

	editor::releaseReference (builder);
}

EmbeddedFontCollection::~EmbeddedFontCollection ()
{
	if (fontFileLoader && dwriteFactory)
		dwriteFactory->UnregisterFontFileLoader (fontFileLoader);
	fontResources.clear ();
	editor::releaseReference (fontCollection);
	editor::releaseReference (fontSet);
	editor::releaseReference (dwriteFactory);
	editor::releaseReference (fontFileLoader);
}

} // namespace mirvant
