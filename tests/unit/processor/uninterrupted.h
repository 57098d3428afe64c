// A check shared by the tests of operations that must not disturb the audio.
#pragma once

#include "processorrig.h"

#include <gtest/gtest.h>

namespace tamsirel_test {

// Expects that `between`, called after every block, leaves the audio as an
// uninterrupted run would have it.
template <typename Action>
void expectUninterrupted (Action between, double rate = 48000.0)
{
	const Signal<double> input = noise<double> (2, 4000);
	auto plain = makeProcessor (rate);
	auto interrupted = makeProcessor (rate);
	const Signal<double> expected = processInBlocks (*plain, input, {1000});
	Signal<double> in = input, out (2, std::vector<double> (4000));
	for (size_t pos = 0; pos < 4000; pos += 1000)
	{
		processSpan (*interrupted, in, out, pos, 1000);
		between (*interrupted);
	}
	EXPECT_EQ (out, expected);
}

} // namespace tamsirel_test
