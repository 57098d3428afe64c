// What the Windows back end holds at this moment, by kind. Wine answers 0
// to GetGuiResources whatever a process holds, so the back end counts its
// own windows, timers and Direct2D/DirectWrite objects: a test can then see
// that opening and closing editors leaves nothing behind.
#pragma once

namespace mirvant::editor {

enum class BackEndObject
{
	WindowClass,
	Window,
	Timer,
	RenderTarget,
	Bitmap,
	Brush,
	TextFormat,
	Menu,
	DecodedImage,
	kinds,
};

void countCreated (BackEndObject kind);
void countReleased (BackEndObject kind);

// Created minus released, for one kind and for all kinds together.
int liveBackEndObjects (BackEndObject kind);
int liveBackEndObjects ();

} // namespace mirvant::editor
