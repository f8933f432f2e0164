/*
 * Checks when content bundles open and close as assets are taken from them and given back. Each
 * test starts from a miniature set that the boot's bundle step has put in place, then asks the
 * loader for assets by name and inspects the bundle's record. A record lists the assets in use and
 * the open bundles that depend on it, and the bundle may close only when neither remains.
 * Synchronous requests answer at once, while asynchronous ones need frames stepped through
 * StepUntil before their callback runs. Levels 1 and 2 live in picture1 and level 11 in picture2,
 * and both picture bundles need the level bundle.
 */
#include "ContentWorld.h"

#include "content/AssetBundleData.h"

#include <gtest/gtest.h>

namespace content_test {
namespace {

using State = AssetBundleData::E_AssetBundleDataState;

// A device after its first start: the miniature set is in place and mapped.
class ReferenceCounting : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can rely on a built
    // package and a finished update. The build is checked first because the update works from the
    // package it made.
    void SetUp() override {
        ASSERT_TRUE(world.built);
        ASSERT_TRUE(world.RunUpdate().success);
    }
    AssetBundleLoaderJsonData& Loader() { return world.Loader(); }
    // Looks the record up by bundle name on each call, so the tests read the current state and not
    // a saved one. Assets are requested by their own names, as with asset "1" in bundle
    // "picture1".
    std::shared_ptr<AssetBundleData> Record(const std::string& name) {
        return Loader().GetAssetBundleData(name);
    }
    bool IsOpen(const std::string& name) { return Record(name)->IsOpen(); }

    // Breaks or restores the working copy of a bundle.
    void SetWorkingCopy(const std::string& bundle, const Bytes& plain) {
        // Enciphers the bytes first, so the loader can decipher the file and what is tested is the
        // content inside. ASSERT_TRUE needs a function that returns void, and a failure leaves
        // only this helper.
        ASSERT_TRUE(AssetBundleLoaderBase::EncryptFile(plain, world.WorkingSet() / bundle));
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own folders and working
    // copies.
    ContentWorld world;
};

TEST_F(ReferenceCounting, TwoUsersOpenABundleOnceAndTheLastToGiveBackClosesIt) {
    const eng::TextAssetPtr first = Loader().GetAssetFromAssetBundle("1", true);
    // Kept only to compare addresses; it does not own the bundle and must not be used once the
    // bundle closes.
    const eng::ContentBundle* opened = Record("picture1")->assetbundle.get();
    const eng::TextAssetPtr second = Loader().GetAssetFromAssetBundle("2", true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Record("picture1")->assetbundle.get(), opened) << "opened once";
    EXPECT_EQ(Record("picture1")->usingAssets(), (std::vector<std::string>{"1", "2"}));

    // Giving back "1" leaves "2" as a user, so the bundle and the asset taken from it stay loaded.
    EXPECT_TRUE(Loader().UnloadAsset("1"));
    EXPECT_TRUE(IsOpen("picture1"));
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_TRUE(Loader().UnloadAsset("2"));
    EXPECT_FALSE(IsOpen("picture1"));
    EXPECT_EQ(Record("picture1")->assetBundleDataState, State::UNLOAD);
    // The shared pointer still keeps the asset object alive, but its content went with the bundle.
    // Holding an asset pointer therefore does not count as using the bundle; only UnloadAsset ends
    // a use.
    EXPECT_FALSE(second->IsLoaded()) << "closing unloads what was loaded from it";
    EXPECT_FALSE(Loader().UnloadAsset("2")) << "nothing to give back to a closed bundle";
}

TEST_F(ReferenceCounting, SharedDependencyClosesOnlyAfterBothDependents) {
    ASSERT_TRUE(Loader().GetAssetFromAssetBundle("1", true, true));
    ASSERT_TRUE(Loader().GetAssetFromAssetBundle("11", true, true));
    // The level bundle has no asset of its own in use here; the two open picture bundles are what
    // hold it.
    EXPECT_EQ(Record("level")->loadedReferences(), (std::vector<std::string>{"picture1", "picture2"}));
    EXPECT_TRUE(Record("level")->isLoadedByDependencies);

    Loader().UnloadAsset("1");
    EXPECT_FALSE(IsOpen("picture1"));
    EXPECT_TRUE(IsOpen("level"));
    // Closing picture1 takes its entry off the level record, and the remaining picture2 entry
    // keeps level open until asset 11 is given back.
    EXPECT_EQ(Record("level")->loadedReferences(), std::vector<std::string>{"picture2"});
    Loader().UnloadAsset("11");
    EXPECT_FALSE(IsOpen("picture2"));
    EXPECT_FALSE(IsOpen("level")) << "the release cascades";
}

TEST_F(ReferenceCounting, ADirectUserKeepsADependencyOpen) {
    // The direct request comes first, so level is already open for its own user when picture1
    // needs it and is not marked as loaded by dependencies.
    ASSERT_TRUE(Loader().GetAssetFromAssetBundle("level", true));
    ASSERT_TRUE(Loader().GetAssetFromAssetBundle("1", true, true));
    EXPECT_FALSE(Record("level")->isLoadedByDependencies);
    Loader().UnloadAsset("1");
    // The dependent's entry is gone, yet the direct use remains, so level must wait for its own
    // UnloadAsset.
    EXPECT_TRUE(IsOpen("level"));
    Loader().UnloadAsset("level");
    EXPECT_FALSE(IsOpen("level"));
    EXPECT_FALSE(IsOpen("stringtable")) << "never asked for";
}

TEST_F(ReferenceCounting, AsyncLoadOfABundleBeingOpenedEndsAfterTheOther) {
    std::vector<std::string> delivered;
    bool firstOpened = false;
    const auto deliver = [&](eng::TextAssetPtr asset) {
        delivered.push_back(asset ? asset->Name() : "null");
    };
    Loader().GetAssetFromAssetBundleAsync("1", true, deliver);
    // No frame has been stepped yet, so the first request is still under way when the second
    // arrives for the same bundle.
    EXPECT_EQ(Record("picture1")->assetBundleDataState, State::LOADING);
    Loader().GetAssetFromAssetBundleAsync("2", true, [&](eng::TextAssetPtr asset) {
        // Read before deliver adds this request's own entry: a size of 1 means that the first
        // callback has already run.
        firstOpened = delivered.size() == 1;
        deliver(asset);
    });
    ASSERT_TRUE(world.StepUntil([&] { return delivered.size() == 2; }));
    EXPECT_EQ(delivered, (std::vector<std::string>{"assets/jsondata/picture1/1.json",
                                                   "assets/jsondata/picture1/2.json"}));
    EXPECT_TRUE(firstOpened) << "the second request finished after the first";
    EXPECT_EQ(Record("picture1")->assetBundleDataState, State::LOADED);
    EXPECT_EQ(Record("picture1")->usingAssets(), (std::vector<std::string>{"1", "2"}));
    // Two requests went through picture1, but level lists it once, because references count
    // dependent bundles and not requests.
    EXPECT_EQ(Record("level")->loadedReferences(), std::vector<std::string>{"picture1"});
    EXPECT_EQ(Record("level")->assetBundleDataState, State::LOADED);
}

TEST_F(ReferenceCounting, SynchronousRequestJoinsAnOpeningInProgress) {
    Loader().GetAssetFromAssetBundleAsync("1", true, [](eng::TextAssetPtr) {});
    const eng::ContentBundle* opened = Record("picture1")->assetbundle.get();
    // The bundle object exists as soon as the asynchronous call returns, which is what lets the
    // synchronous request below use it without waiting for a frame.
    ASSERT_TRUE(opened);
    const eng::TextAssetPtr taken = Loader().GetAssetFromAssetBundle("2", true);
    ASSERT_TRUE(taken);
    EXPECT_EQ(Record("picture1")->assetbundle.get(), opened) << "not opened a second time";
    // Waits until the record lists both users; giving "1" back earlier could come before the
    // asynchronous request is counted.
    ASSERT_TRUE(world.StepUntil([&] { return Record("picture1")->usingAssets().size() == 2; }));
    Loader().UnloadAsset("1");
    EXPECT_TRUE(IsOpen("picture1")) << "the synchronous user still holds 2";
    EXPECT_TRUE(taken->IsLoaded());
}

TEST_F(ReferenceCounting, FailedOpeningStaysClosedAndALaterRequestTriesAgain) {
    // The packaged copy is the plain bundle, kept to restore the working copy further down.
    const Bytes plain = ReadBytes(world.PackageSet() / "shop");
    SetWorkingCopy("shop", Bytes(200, 'x')); // deciphers, but is no archive
    // Made before the failing request, since it collects only errors logged during its lifetime.
    GameLog log;
    EXPECT_FALSE(Loader().GetAssetFromAssetBundle("shop", true));
    EXPECT_TRUE(log.HasError("AssetBundle is null [assetBundleName_ = shop"));
    // The record must go back to UNLOAD and not stay in LOADING, or later requests would wait for
    // an opening that has already ended.
    EXPECT_EQ(Record("shop")->assetBundleDataState, State::UNLOAD);

    bool heard = false;
    Loader().GetAssetFromAssetBundleAsync("shop", true, [&](eng::TextAssetPtr asset) {
        heard = true;
        EXPECT_FALSE(asset);
    });
    ASSERT_TRUE(world.StepUntil([&] { return heard; })) << "an asynchronous caller hears of the failure";
    EXPECT_EQ(Record("shop")->assetBundleDataState, State::UNLOAD);

    SetWorkingCopy("shop", plain);
    const eng::TextAssetPtr shop = Loader().GetAssetFromAssetBundle("shop", true);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Text(), Text(ReadBytes(world.sources / "tables/shop.json")));
}

TEST_F(ReferenceCounting, ResetUnloadsEverythingEvenDuringAnAsyncLoad) {
    const eng::TextAssetPtr config = Loader().GetAssetFromAssetBundle("config", true);
    bool heard = false;
    // Starts as a real asset so that the null check below proves the callback handed over null,
    // and does not pass merely because nothing was assigned.
    eng::TextAssetPtr late = std::make_shared<eng::TextAsset>("x", "y");
    Loader().GetAssetFromAssetBundleAsync("1", true, [&](eng::TextAssetPtr asset) {
        heard = true;
        late = asset;
    });
    // No frame has run since the request, so the reset lands in the middle of the load. The
    // callback must still come, with null, or its caller would wait forever.
    AssetBundleManager::Instance()->UnloadAll();
    EXPECT_FALSE(config->IsLoaded());
    ASSERT_TRUE(world.StepUntil([&] { return heard; }));
    EXPECT_FALSE(late);
    // Goes through the whole set, so level, which picture1 needs, is covered along with the
    // bundles asked for directly.
    for (const std::string& bundle : kBundles) {
        EXPECT_EQ(Record(bundle)->assetBundleDataState, State::UNLOAD) << bundle;
    }
}

} // namespace
} // namespace content_test
