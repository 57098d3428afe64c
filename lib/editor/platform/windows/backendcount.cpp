/*
 * Keeps one relaxed atomic counter per BackEndObject kind, indexed by the enum's value. Creation
 * adds one, release subtracts one, and the total over all kinds is the sum of the counters.
 */
#include "editor/platform/windows/backendcount.h"

#include <atomic>

namespace mirvant::editor {

namespace {

std::atomic<int> live[static_cast<int> (BackEndObject::kinds)];

} // namespace

void countCreated (BackEndObject kind)
{
	live[static_cast<int> (kind)].fetch_add (1, std::memory_order_relaxed);
}

void countReleased (BackEndObject kind)
{
	live[static_cast<int> (kind)].fetch_sub (1, std::memory_order_relaxed);
}

int liveBackEndObjects (BackEndObject kind)
{
	return live[static_cast<int> (kind)].load (std::memory_order_relaxed);
}

int liveBackEndObjects ()
{
	int total = 0;
	for (const auto& count : live)
		total += count.load (std::memory_order_relaxed);
	return total;
}

} // namespace mirvant::editor
