// The editor's font lookup against the fonts the module embeds. Built twice:
// with an RCDATA "PretendardRegular" holding a font file of a Debian font
// package (TEST_EMBEDDED_FAMILY names its family), and without one, as the
// shipped module is. Where a text format's font comes from is read from the
// font file's loader, not from the lookup's own account.
#include "check.h"
#include "winefonts.h"

#include "editor/platform/windows/directwritefonts.h"
#include "editor/platform/windows/windowsservices.h"

#include <dwrite_3.h>

#include <string>
#include <vector>

using namespace mirvant::editor;

namespace {

std::vector<std::string> systemFamilies ()
{
	// A factory of the test's own, so nothing of the code under test is used.
	ComRef<IDWriteFactory> factory;
	DWriteCreateFactory (DWRITE_FACTORY_TYPE_ISOLATED, __uuidof (IDWriteFactory),
	                     reinterpret_cast<IUnknown**> (factory.put ()));
	std::vector<std::string> names;
	ComRef<IDWriteFontCollection> collection;
	if (!factory || FAILED (factory->GetSystemFontCollection (collection.put (), FALSE)))
		return names;
	for (UINT32 i = 0; i < collection->GetFontFamilyCount (); ++i)
	{
		ComRef<IDWriteFontFamily> family;
		ComRef<IDWriteLocalizedStrings> strings;
		collection->GetFontFamily (i, family.put ());
		family->GetFamilyNames (strings.put ());
		UINT32 index = 0;
		BOOL exists = FALSE;
		strings->FindLocaleName (L"en-us", &index, &exists);
		UINT32 length = 0;
		strings->GetStringLength (exists ? index : 0, &length);
		std::wstring name (length + 1, L'\0');
		strings->GetString (exists ? index : 0, name.data (), length + 1);
		name.resize (length);
		names.push_back (narrow (name));
	}
	return names;
}

enum class Source
{
	None,     // no font found for the format
	Memory,   // a file of the in-memory loader: the module's resource
	Other,    // any other loader: the system's font files
};

// Where the font a text format resolves to is stored.
Source fontSource (IDWriteTextFormat* format)
{
	if (!format)
		return Source::None;
	ComRef<IDWriteFontCollection> collection;
	format->GetFontCollection (collection.put ());
	if (!collection)
		return Source::None;
	std::wstring familyName (format->GetFontFamilyNameLength () + 1, L'\0');
	format->GetFontFamilyName (familyName.data (), static_cast<UINT32> (familyName.size ()));
	UINT32 index = 0;
	BOOL exists = FALSE;
	collection->FindFamilyName (familyName.c_str (), &index, &exists);
	if (!exists)
		return Source::None;
	ComRef<IDWriteFontFamily> family;
	ComRef<IDWriteFont> font;
	ComRef<IDWriteFontFace> face;
	collection->GetFontFamily (index, family.put ());
	family->GetFirstMatchingFont (format->GetFontWeight (), format->GetFontStretch (), format->GetFontStyle (),
	                              font.put ());
	if (!font || FAILED (font->CreateFontFace (face.put ())))
		return Source::None;
	UINT32 files = 1;
	ComRef<IDWriteFontFile> file;
	face->GetFiles (&files, file.put ());
	ComRef<IDWriteFontFileLoader> loader;
	if (!file || FAILED (file->GetLoader (loader.put ())))
		return Source::None;
	ComRef<IDWriteInMemoryFontFileLoader> inMemory;
	loader->QueryInterface (__uuidof (IDWriteInMemoryFontFileLoader), reinterpret_cast<void**> (inMemory.put ()));
	return inMemory ? Source::Memory : Source::Other;
}

void checkSystemFonts (const std::vector<std::string>& system)
{
	// The description's one font.
	auto arial = createTextFormat ("Arial", 20.0f, true, false);
	CHECK (arial.get () != nullptr);
	CHECK (fontSource (arial.get ()) == Source::Other);
	if (arial)
		CHECK (arial->GetFontWeight () == DWRITE_FONT_WEIGHT_BOLD);
	CHECK (allFontFamilies () == system);
}

} // namespace

int main ()
{
	CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
	replaceArialUnderWine ();
	const std::vector<std::string> system = systemFamilies ();
	CHECK (!system.empty ());

#ifdef TEST_EMBEDDED_FAMILY
	const std::string embedded = TEST_EMBEDDED_FAMILY;
	// Under Wine the system has the same family from the same package: the
	// font's loader tells the two apart.
	auto format = createTextFormat (embedded, 20.0f, false, false);
	CHECK (fontSource (format.get ()) == Source::Memory);
	// Bold is asked for with weight 700: the family's nearest face, the
	// embedded regular one, still serves it.
	auto bold = createTextFormat (embedded, 20.0f, true, false);
	CHECK (fontSource (bold.get ()) == Source::Memory);
	// Arial still comes from the system.
	auto arial = createTextFormat ("Arial", 20.0f, true, false);
	CHECK (fontSource (arial.get ()) == Source::Other);

	std::vector<std::string> expected = system;
	expected.push_back (embedded);
	CHECK (allFontFamilies () == expected);

	// The editor library stops (its editors, and with them their text
	// formats, have gone): a later editor's fonts all come from the system,
	// and the collection is never made again.
	format.reset ();
	bold.reset ();
	arial.reset ();
	stopWindowsBackEnd ();
	auto later = createTextFormat (embedded, 20.0f, false, false);
	CHECK (fontSource (later.get ()) != Source::Memory);
	checkSystemFonts (system);
#else
	checkSystemFonts (system);
	stopWindowsBackEnd ();
	checkSystemFonts (system);
#endif
	stopWindowsBackEnd ();
	return wincheck::finish ("fonts");
}
