// An owned reference to a COM object: released when it goes, so no early
// return of the back end can leak one.
#pragma once

#include <utility>

namespace mirvant::editor {

template <typename Interface>
class ComRef
{
public:
	ComRef () = default;
	// Takes over a reference the caller already holds.
	explicit ComRef (Interface* owned) : object (owned) {}
	~ComRef () { reset (); }

	ComRef (const ComRef& other) : object (other.object)
	{
		if (object)
			object->AddRef ();
	}
	ComRef (ComRef&& other) noexcept : object (std::exchange (other.object, nullptr)) {}
	ComRef& operator= (ComRef other) noexcept
	{
		std::swap (object, other.object);
		return *this;
	}

	void reset ()
	{
		if (auto* old = std::exchange (object, nullptr))
			old->Release ();
	}

	Interface* get () const { return object; }
	Interface* operator-> () const { return object; }
	explicit operator bool () const { return object != nullptr; }

	// For a call that fills in a new reference; drops the old one first.
	Interface** put ()
	{
		reset ();
		return &object;
	}

private:
	Interface* object = nullptr;
};

// Releases a plain reference and clears it; nothing when it is null.
template <typename Interface>
void releaseReference (Interface*& object)
{
	if (auto* old = std::exchange (object, nullptr))
		old->Release ();
}

} // namespace mirvant::editor
