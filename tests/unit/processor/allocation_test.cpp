// process must never allocate: the audio thread cannot wait for the heap.
// This executable counts every global allocation and checks that none falls
// inside a process call, across sample rates, factors and sample sizes.
#include "processorrig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Counted with relaxed ordering: only the total is read, after the counted calls, and no other
// data is published through it.
std::atomic<long> allocations {0};

// A request for zero bytes becomes a request for one, so malloc yields a distinct non-null block
// as operator new must. A failed malloc throws std::bad_alloc, as the throwing forms of new
// require.
void* countedAllocation (std::size_t size)
{
	allocations.fetch_add (1, std::memory_order_relaxed);
	if (void* p = std::malloc (size ? size : 1))
		return p;
	throw std::bad_alloc ();
}
} // namespace

// Replacing the global forms counts every allocation in this executable that goes through them,
// the test's own included.
void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
// The nothrow forms count as well, but return nullptr on failure instead of throwing.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
	allocations.fetch_add (1, std::memory_order_relaxed);
	return std::malloc (size ? size : 1);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
	allocations.fetch_add (1, std::memory_order_relaxed);
	return std::malloc (size ? size : 1);
}
// Every counted form takes its memory from malloc, so each delete form hands it back with free.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace tamsirel_test {
namespace {

// Processes one block and returns how many allocations it made.
template <typename T>
long allocationsOfOneBlock (TamsirelProcessor& processor, Signal<T>& in, Signal<T>& out, int32 samples,
                            IParameterChanges* changes, uint64 silence = 0)
{
	// The difference covers only the one processSpan call, so allocations made while setting up
	// the buffers and changes are not counted.
	const long before = allocations.load ();
	processSpan (processor, in, out, 0, samples, changes, silence);
	return allocations.load () - before;
}

template <typename T>
void expectNoAllocationInProcess ()
{
	IPtr<TamsirelProcessor> processor (new TamsirelProcessor, false);
	processor->initialize (nullptr);
	Signal<T> stereo = noise<T> (2, 2048), stereoOut (2, std::vector<T> (2048));
	Signal<T> mono = noise<T> (1, 2048), monoOut (1, std::vector<T> (2048));
	const auto changes = changesOf ({{kParamSub, 0.9}, {kParamYselFreq, 0.5}, {kParamYsel, 0.5}});
	const auto bypassOn = changesOf ({{kParamBypass, 1.0}});

	// The rates repeat out of order, so each setupProcessing starts from a different previous
	// rate, both higher and lower, and comes back to 44100 and 48000.
	for (double rate : {44100.0, 96000.0, 48000.0, 192000.0, 88200.0, 44100.0, 176400.0, 48000.0})
	{
		ProcessSetup setup {kRealtime, kSampleSizeOf<T>, 2048, rate};
		processor->setupProcessing (setup);
		processor->setActive (true);
		// The cases are mono, stereo, one sample with bypass turned on, an odd length with no
		// changes, both channels flagged silent (3 sets bits 0 and 1), and zero samples with
		// changes.
		EXPECT_EQ (allocationsOfOneBlock (*processor, mono, monoOut, 2048, changes), 0) << rate;
		EXPECT_EQ (allocationsOfOneBlock (*processor, stereo, stereoOut, 2048, changes), 0) << rate;
		EXPECT_EQ (allocationsOfOneBlock (*processor, stereo, stereoOut, 1, bypassOn), 0) << rate;
		EXPECT_EQ (allocationsOfOneBlock (*processor, stereo, stereoOut, 777, nullptr), 0) << rate;
		EXPECT_EQ (allocationsOfOneBlock (*processor, stereo, stereoOut, 512, nullptr, 3), 0) << rate;
		EXPECT_EQ (allocationsOfOneBlock (*processor, stereo, stereoOut, 0, changes), 0) << rate;
		processor->setActive (false);
	}
}

// Proves that the replaced operators are the ones in use; without this check, a count of zero in
// the tests below would prove nothing.
TEST (Allocation, CounterSeesAllocations)
{
	const long before = allocations.load ();
	delete new int (3);
	EXPECT_EQ (allocations.load () - before, 1);
}

TEST (Allocation, NoneInProcessFor32BitBlocks) { expectNoAllocationInProcess<float> (); }

TEST (Allocation, NoneInProcessFor64BitBlocks) { expectNoAllocationInProcess<double> (); }

} // namespace
} // namespace tamsirel_test
