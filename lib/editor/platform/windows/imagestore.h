// The editor's PNGs decoded once through WIC into premultiplied pixels. The
// editors of a module share one store (decoding the knob strips is by far
// the dearest part of opening an editor), kept until the editor library stops.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mirvant::editor {

struct DecodedImage
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> pixels; // premultiplied BGRA, rows packed
};

class ImageStore
{
public:
	using ResourceLoader = std::function<std::optional<std::vector<unsigned char>> (const std::string& name)>;

	// `loader` gives a bitmap's file by its name (the module's resources in
	// the editor; a test may read files).
	explicit ImageStore (ResourceLoader loader);
	~ImageStore ();
	ImageStore (const ImageStore&) = delete;
	ImageStore& operator= (const ImageStore&) = delete;

	// Null when the file is missing or not an image (remembered, not retried).
	const DecodedImage* image (const std::string& path);

private:
	ResourceLoader loadResource;
	std::map<std::string, std::unique_ptr<DecodedImage>> images;
};

} // namespace mirvant::editor
