// libFuzzer target: any bytes given to the description reader and then to the
// layout must give a description or a clean refusal, never a crash or a read
// outside the input.
#include "editor/description/layout.h"
#include "editor/description/reader.h"
#include "editor/frames.h"

#include <cstddef>
#include <cstdint>

namespace {

// Walks the layout and puts every control's values through the frame rule,
// as the view code will.
void exercise (const mirvant::editor::ViewSpec& view)
{
	for (const auto& child : view.children)
		exercise (child);
	const auto& control = view.control;
	volatile int sink = mirvant::editor::knobFrame (control.defaultValue, control.minValue, control.maxValue,
	                                                view.knob.subPixmaps);
	sink = mirvant::editor::onOffFrame (control.defaultValue, control.maxValue);
	(void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	using namespace mirvant::editor;
	ReadResult result = readDescription (reinterpret_cast<const char*> (data), size);
	if (!result.description)
		return 0;
	LayoutContext tamsirel;
	tamsirel.parameterExists = [] (std::int32_t id) { return id >= 0 && id <= 9; };
	tamsirel.bitmapExists = [] (const std::string& path) { return path.size () % 3 != 0; };
	for (const auto& entry : result.description->templates)
	{
		if (auto layout = buildLayout (*result.description, entry.name, tamsirel))
			exercise (*layout);
		if (auto layout = buildLayout (*result.description, entry.name, LayoutContext {}))
			exercise (*layout);
	}
	return 0;
}
