// The built bundle, loaded for one test as a host loads it and unloaded
// after it, with a check that the module really left the process.
#pragma once

#include "bundlemodule.h"
#include "hostedplugin.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

namespace tamsirel_test {

class LoadedBundle : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string error;
		ASSERT_TRUE (module.open (TAMSIREL_BUNDLE_DIR, error)) << error;
		factory = Steinberg::owned (module.factory ());
		ASSERT_TRUE (factory);
	}

	void TearDown () override
	{
		factory = nullptr;
		const std::string binary = module.binary ();
		EXPECT_TRUE (module.close ());
		EXPECT_FALSE (hostkit::BundleModule::isLoaded (binary)) << "the module stayed in memory";
	}

	// A processor and controller from the bundle, initialized and connected,
	// the controller holding the processor's state.
	void createPlugin (hostkit::HostedPlugin& plugin)
	{
		std::string error;
		ASSERT_TRUE (plugin.create (*factory, &host, error)) << error;
		ASSERT_TRUE (plugin.connect ());
		ASSERT_TRUE (plugin.mirrorState ());
	}

	hostkit::BundleModule module;
	Steinberg::IPtr<Steinberg::IPluginFactory> factory;
	// Not reference counted: it lives as long as the test.
	Steinberg::Vst::HostApplication host;
};

} // namespace tamsirel_test
