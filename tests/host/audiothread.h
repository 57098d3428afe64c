// A host's audio thread for the tests that run an editor beside it: the
// processor processes stereo blocks of varying size (now and then an empty
// one) with automation on several parameters, until told to stop, and
// counts its blocks so the UI thread can see it move. The UI thread passes
// the user's edits of the "650" knob on, as a host does.
#pragma once

#include "processbuffers.h"
#include "tamsirelids.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace tamsirel_test {

class AudioThread
{
public:
	static constexpr int kMaxBlock = 512;

	// Starts processing at once: the processor must be set up for
	// stereo blocks of up to kMaxBlock samples and active.
	explicit AudioThread (Steinberg::Vst::IAudioProcessor& p) : processor (p), thread ([this] { run (); }) {}
	~AudioThread () { stop (); }

	void stop ()
	{
		running.store (false);
		if (thread.joinable ())
			thread.join ();
	}

	std::atomic<bool> running {true};
	std::atomic<long> blocks {0};
	std::atomic<long> refused {0};
	std::atomic<long> nonFinite {0};
	// The latest value the user set with the editor's "650" knob (-1: none yet).
	std::atomic<double> edited650 {-1.0};

private:
	void run ()
	{
		hostkit::ProcessBuffers<float> buffers (2, kMaxBlock);
		double phase = 0.0;
		for (long n = 0; running.load (); ++n)
		{
			// Block sizes as hosts vary them, now and then an empty one.
			const int samples = n % 41 == 0 ? 0 : 1 + static_cast<int> ((n * 97) % kMaxBlock);
			for (int i = 0; i < samples; ++i, phase += 0.031)
			{
				buffers.input[0][i] = static_cast<float> (0.5 * std::sin (phase));
				buffers.input[1][i] = static_cast<float> (0.5 * std::cos (1.7 * phase));
			}
			// Automation: several points in a block, every equaliser knob
			// moving, Bypass switched now and then.
			const int last = samples > 0 ? samples - 1 : 0;
			buffers.changes->add (mirvant::kParam160, 0, static_cast<double> (n % 21) / 20.0);
			buffers.changes->add (mirvant::kParam160, last, static_cast<double> ((n + 7) % 21) / 20.0);
			buffers.changes->add (mirvant::kParamSub, last / 2, static_cast<double> (n % 11) / 10.0);
			buffers.changes->add (mirvant::kParamYselFreq, 0, static_cast<double> (n % 7) / 6.0);
			buffers.changes->add (mirvant::kParamInputAtten, 0, static_cast<double> (n % 5) / 4.0);
			if (n % 97 == 0)
				buffers.changes->add (mirvant::kParamBypass, 0, n % 194 == 0 ? 1.0 : 0.0);
			const double edited = edited650.load ();
			if (edited >= 0.0)
				buffers.changes->add (mirvant::kParam650, 0, edited);
			if (buffers.process (processor, samples) != Steinberg::kResultOk)
				refused.fetch_add (1);
			for (const auto& channel : buffers.output)
				for (int i = 0; i < samples; ++i)
					if (!std::isfinite (channel[i]))
					{
						nonFinite.fetch_add (1);
						break;
					}
			blocks.fetch_add (1);
			// A host's audio thread waits for the device between blocks; so
			// does this one, and leaves the tests beside it their share of
			// the machine.
			std::this_thread::sleep_for (std::chrono::milliseconds (1));
		}
	}

	Steinberg::Vst::IAudioProcessor& processor;
	std::thread thread; // last: starts once the counters exist
};

} // namespace tamsirel_test
