/*
 * Builds DirectWrite text formats and lists font families. The embedded font collection is used
 * where its own matching finds the requested family, weight and style, and the system fonts are
 * used otherwise. The embedded collection is made lazily, at most once per process; after
 * terminateFonts destroys it, lookups get null and fall back to the system fonts. widen and narrow
 * convert between UTF-8 and UTF-16 for the DirectWrite calls.
 */
#include "editor/platform/windows/directwritefonts.h"

#include "editor/platform/windows/windowsservices.h"
#include "platform/windows/embeddedfontcollection.h"

#include <dwrite_3.h>

#include <memory>
#include <mutex>

namespace mirvant::editor {

namespace {

// The one owner of the process's embedded collection.
std::unique_ptr<EmbeddedFontCollection> embeddedFonts;
// Creation runs at most once per process, even after terminateFonts.
std::once_flag embeddedFontsOnce;

EmbeddedFontCollection* embeddedCollection ()
{
	std::call_once (embeddedFontsOnce, [] { embeddedFonts = std::make_unique<EmbeddedFontCollection> (); });
	return embeddedFonts.get ();
}

void appendFamilyNames (IDWriteFontCollection* collection, std::vector<std::string>& names)
{
	// Each readable family adds one name: the en-us one when it exists, otherwise the first
	// localized one. Families whose names cannot be read are skipped.
	const UINT32 count = collection->GetFontFamilyCount ();
	for (UINT32 i = 0; i < count; ++i)
	{
		ComRef<IDWriteFontFamily> family;
		if (FAILED (collection->GetFontFamily (i, family.put ())) || !family)
			continue;
		ComRef<IDWriteLocalizedStrings> familyNames;
		if (FAILED (family->GetFamilyNames (familyNames.put ())) || !familyNames)
			continue;
		UINT32 index = 0;
		BOOL exists = FALSE;
		familyNames->FindLocaleName (L"en-us", &index, &exists);
		if (!exists)
			index = 0;
		UINT32 length = 0;
		if (FAILED (familyNames->GetStringLength (index, &length)))
			continue;
		// GetString needs room for the terminating null, so the buffer is one longer and is
		// trimmed to the real length afterwards.
		std::wstring name (length + 1, L'\0');
		if (FAILED (familyNames->GetString (index, name.data (), length + 1)))
			continue;
		name.resize (length);
		names.push_back (narrow (name));
	}
}

// Whether the embedded set has fonts for this request: the set's own match,
// which lists the family's fonts nearest first.
bool embeddedFontsMatch (const EmbeddedFontCollection& embedded, const std::wstring& familyName,
                         DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style)
{
	// MinGW's header names the family overload of GetMatchingFonts with a
	// trailing underscore (it comes first in the interface's table).
	ComRef<IDWriteFontSet> matching;
	const HRESULT result = embedded.getFontSet ()->GetMatchingFonts_ (familyName.c_str (), weight,
	                                                                   DWRITE_FONT_STRETCH_NORMAL, style,
	                                                                   matching.put ());
	// A successful match counts only if it returns at least one font.
	if (SUCCEEDED (result))
		return matching && matching->GetFontCount () != 0;
	// Wine 8 has font sets but not their matching (E_NOTIMPL), which would
	// hide the embedded fonts from plug-ins run under it. The collection made
	// from the same set finds the same family.
	if (result != E_NOTIMPL || !embedded.getFontCollection ())
		return false;
	UINT32 index = 0;
	BOOL exists = FALSE;
	auto* collection = static_cast<IDWriteFontCollection*> (embedded.getFontCollection ());
	// This fallback checks only that the family exists, whatever the weight and style asked for.
	return SUCCEEDED (collection->FindFamilyName (familyName.c_str (), &index, &exists)) && exists;
}

} // namespace

ComRef<IDWriteTextFormat> createTextFormat (const std::string& family, float size, bool bold, bool italic)
{
	ComRef<IDWriteTextFormat> format;
	IDWriteFactory* factory = directWriteFactory ();
	if (!factory || !(size > 0.0f))
		return format;
	const std::wstring familyName = widen (family);
	const DWRITE_FONT_WEIGHT weight = bold ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
	const DWRITE_FONT_STYLE style = italic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;

	// A null collection makes CreateTextFormat look in the system fonts.
	IDWriteFontCollection* collection = nullptr; // the system's fonts
	EmbeddedFontCollection* embedded = embeddedCollection ();
	if (embedded && embedded->getFontSet () && embeddedFontsMatch (*embedded, familyName, weight, style))
		collection = embedded->getFontCollection ();
	if (FAILED (factory->CreateTextFormat (familyName.c_str (), collection, weight, style,
	                                       DWRITE_FONT_STRETCH_NORMAL, size, L"en-us", format.put ())))
		format.reset ();
	return format;
}

std::vector<std::string> allFontFamilies ()
{
	std::vector<std::string> names;
	IDWriteFactory* factory = directWriteFactory ();
	if (!factory)
		return names;
	ComRef<IDWriteFontCollection> system;
	if (SUCCEEDED (factory->GetSystemFontCollection (system.put (), FALSE)) && system)
		appendFamilyNames (system.get (), names);
	EmbeddedFontCollection* embedded = embeddedCollection ();
	if (embedded && embedded->getFontCollection ())
		appendFamilyNames (static_cast<IDWriteFontCollection*> (embedded->getFontCollection ()), names);
	return names;
}

void terminateFonts ()
{
	embeddedFonts.reset ();
}

std::wstring widen (const std::string& text)
{
	if (text.empty ())
		return {};
	// The first call measures the UTF-16 length and the second fills the buffer; a zero length
	// from the measuring call leaves the result empty.
	const int length = MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0);
	std::wstring wide (static_cast<size_t> (length), L'\0');
	if (length > 0)
		MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), wide.data (), length);
	return wide;
}

std::string narrow (const std::wstring& text)
{
	if (text.empty ())
		return {};
	// The first call measures the UTF-8 byte length and the second fills the buffer; a zero length
	// gives an empty string.
	const int length = WideCharToMultiByte (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0,
	                                        nullptr, nullptr);
	std::string utf8 (static_cast<size_t> (length), '\0');
	if (length > 0)
		WideCharToMultiByte (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), utf8.data (), length, nullptr,
		                     nullptr);
	return utf8;
}

} // namespace mirvant::editor
