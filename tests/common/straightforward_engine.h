// The equaliser written for clarity, not speed: the yardstick that the engine's
// output is compared with and its speed measured against. Every sample of
// every channel steps every band filter once per sub-sample, the input is
// zero-stuffed, each decimator keeps its history as a shift register moved by
// one host sample per step and sums all its taps, and the dry lines are
// double-ended queues. It shares the engine's tables and filter records (the
// band list, the gain tables, the tap design, BandFilter's step), so that it
// checks how the engine runs them, and it keeps the engine's rule that every
// "Ysel Freq" value selecting "off" silences the Ysel band.
#pragma once

#include "dsp/bandfilter.h"
#include "dsp/bands.h"
#include "dsp/equaliserengine.h"
#include "dsp/gaintables.h"
#include "dsp/kaiserdesign.h"

#include <cmath>
#include <deque>

namespace tamsirel_test {

class StraightforwardEngine
{
public:
	using BandFilter = mirvant::dsp::BandFilter;
	using EngineParameters = mirvant::dsp::EngineParameters;

	StraightforwardEngine () : tables (mirvant::dsp::makeGainTables ())
	{
		for (int c = 0; c < 2; ++c)
		{
			design (decimators2x[c], 96000.0, 49, 2);
			design (decimators4x[c], 192000.0, 193, 4);
		}
	}

	void setSampleRate (double hostRate)
	{
		oversamplingMode = hostRate <= 48000.0 ? 2 : hostRate <= 96000.0 ? 1 : 0;
		const double oversampledRate = hostRate * factor ();
		for (int b = 0; b < mirvant::dsp::kNumFixedBands; ++b)
		{
			const mirvant::dsp::FixedBand& band = mirvant::dsp::kFixedBands[b];
			const double g = BandFilter::prewarpedGain (band.piTimesFrequency, oversampledRate);
			for (int c = 0; c < 2; ++c)
				bandFilters[b][c].setCoefficients (band.type, g, band.damping);
		}
	}

	int factor () const { return oversamplingMode == 2 ? 4 : oversamplingMode == 1 ? 2 : 1; }
	int latencySamples () const { return oversamplingMode == 2 ? 24 : oversamplingMode == 1 ? 12 : 0; }

	template <typename Sample>
	void processBlock (const Sample* const* in, Sample* const* out, int channels, double hostRate, int numSamples,
	                   const EngineParameters& p)
	{
		using namespace mirvant::dsp;
		const int n = factor ();
		const double gain = inputGain (p.paramInputAtten);

		// The top band's corner, set at the oversampled rate every block.
		const double f = yselFrequencyTable[listEntry (p.paramYselFreq, kNumYselFrequencies)];
		const double g = std::tan ((f / (hostRate * n)) * 3.14159265358979323846);
		for (int c = 0; c < 2; ++c)
			bandFilters[kBandYsel][c].setCoefficients (FilterType::kHighPass, g, kYselDamping);

		double weights[kNumBands];
		weights[kBandSub] = tables.bandGainTable[listEntry (p.paramSub, kGainEntries)];
		weights[kBand40] = tables.bandGainTable[listEntry (p.param40, kGainEntries)];
		weights[kBand160] = tables.bandGainTable[listEntry (p.param160, kGainEntries)];
		weights[kBand650] = tables.bandGainTable[listEntry (p.param650, kGainEntries)];
		weights[kBand2k5] = tables.twoK5GainTable[listEntry (p.param2k5, kGainEntries)];
		weights[kBandYsel] = tables.yselGainTable[listEntry (p.paramYsel, kGainEntries)];
		if (listEntry (p.paramYselFreq, kNumYselFrequencies) == 0)
			weights[kBandYsel] = 0.0;

		const size_t lineLength = static_cast<size_t> (latencySamples ());
		for (int c = 0; c < channels; ++c)
		{
			std::deque<double>& line = delayLines[c];
			while (line.size () > lineLength)
				line.pop_front ();
			while (line.size () < lineLength)
				line.push_back (0.0);

			for (int s = 0; s < numSamples; ++s)
			{
				const double x = static_cast<double> (in[c][s]);
				double y[4];
				for (int j = 0; j < n; ++j)
				{
					const double u = j == 0 ? x * gain : 0.0;
					double sum = 0.0;
					for (int b = 0; b < kNumBands; ++b)
						sum += weights[b] * bandFilters[b][c].tick (u);
					y[j] = sum;
				}

				double wet = y[0];
				if (n == 2)
					wet = decimate (decimators2x[c], 49, 2, y);
				else if (n == 4)
					wet = decimate (decimators4x[c], 193, 4, y);

				double dry = x;
				if (n > 1)
				{
					dry = line.front ();
					line.pop_front ();
					line.push_back (x);
				}
				out[c][s] = static_cast<Sample> (p.bypass ? dry : wet);
			}
		}
	}

private:
	struct ShiftDecimator
	{
		double coefficients[256] {};
		double history[256] {}; // newest first, from entry 1 on
	};

	static void design (ShiftDecimator& d, double designRate, int taps, int n)
	{
		mirvant::dsp::designKaiserFir (designRate, 0.0, 24000.0, taps, 100.0, d.coefficients);
		for (int k = 0; k < taps; ++k)
			d.coefficients[k] *= n;
	}

	// Moves the history by n, puts the new sub-samples in front (newest
	// first) and sums every tap, even and odd ones in two partial sums.
	static double decimate (ShiftDecimator& d, int taps, int n, const double* y)
	{
		for (int i = taps; i >= 1; --i)
			d.history[i + n] = d.history[i];
		for (int i = 0; i < n; ++i)
			d.history[1 + i] = y[n - 1 - i];
		double even = 0.0, odd = 0.0;
		for (int k = 0; k < taps; k += 2)
		{
			even += d.coefficients[k] * d.history[k + n];
			odd += d.coefficients[k + 1] * d.history[k + 1 + n];
		}
		return even + odd;
	}

	mirvant::dsp::GainTables tables;
	int oversamplingMode = 2;
	BandFilter bandFilters[mirvant::dsp::kNumBands][2];
	ShiftDecimator decimators2x[2];
	ShiftDecimator decimators4x[2];
	std::deque<double> delayLines[2];
};

} // namespace tamsirel_test
