// The fonts the module carries as resources, offered to the editor's text
// drawing before the system's fonts. The module's RCDATA resource
// "PretendardRegular" (when present) is read in place through DirectWrite's
// in-memory font-file loader; nothing is read from files and nothing copied.
// The shipped module embeds none, so its set and collection are empty.
#pragma once

#include <windows.h>

#include <vector>

struct IDWriteInMemoryFontFileLoader;
struct IDWriteFactory5;
struct IDWriteFontSet;
struct IDWriteFontCollection1;

namespace mirvant {

class EmbeddedFontCollection
{
public:
	// One embedded font: the bytes of a locked module resource, which stay
	// with the module (valid while it is loaded) and are never freed here.
	struct FontResource
	{
		const void* data = nullptr;
		UINT32 size = 0;
	};

	// Builds the loader, the set and the collection. Never fails outwards: a
	// step that cannot be taken leaves the set or the collection null, and
	// the editor then takes every font from the system.
	EmbeddedFontCollection ();
	~EmbeddedFontCollection ();

	EmbeddedFontCollection (const EmbeddedFontCollection&) = delete;
	EmbeddedFontCollection& operator= (const EmbeddedFontCollection&) = delete;

	// Either may be null. No reference is added for the caller.
	IDWriteFontSet* getFontSet () const { return fontSet; }
	IDWriteFontCollection1* getFontCollection () const { return fontCollection; }

private:
	IDWriteInMemoryFontFileLoader* fontFileLoader = nullptr;
	IDWriteFactory5* dwriteFactory = nullptr;
	IDWriteFontSet* fontSet = nullptr;
	IDWriteFontCollection1* fontCollection = nullptr;
	std::vector<FontResource> fontResources;
};

} // namespace mirvant
