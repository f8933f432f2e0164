/*
 * Opens one content bundle, hands out its text assets and closes it when nobody needs it any more.
 * Three things hold a bundle open: a direct load, the names of the bundles that depend on it, and
 * the names of its assets in use. Loading passes down to the dependencies with this bundle's name
 * as their holder, and closing takes that name back. The synchronous and the coroutine path share
 * the same state and lists, so a request on one finds what the other has begun.
 */
#include "content/AssetBundleData.h"

#include "frame/Debug.h"
#include "frame/NexoSDK.h"
#include "frame/ObjectPool.h"
#include "frame/Utility.h"
#include "frame/YieldInstructionCache.h"

#include <algorithm>

namespace {

using RecordList = std::vector<std::shared_ptr<AssetBundleData>>;

constexpr float kPollSeconds = 0.1f;

// A list borrowed from the shared pool for one load, given back (emptied) however the load ends.
class PooledRecordList {
public:
    PooledRecordList() : _list(ObjectPool<RecordList>::Get()) { _list->clear(); }
    ~PooledRecordList() {
        _list->clear();
        ObjectPool<RecordList>::Release(_list);
    }
    PooledRecordList(const PooledRecordList&) = delete;
    PooledRecordList& operator=(const PooledRecordList&) = delete;
    RecordList& operator*() const { return *_list; }

private:
    ObjectPool<RecordList>::Item _list;
};

bool AnyLoading(const RecordList& records) {
    return std::any_of(records.begin(), records.end(), [](const std::shared_ptr<AssetBundleData>& record) {
        return record->assetBundleDataState == AssetBundleData::E_AssetBundleDataState::LOADING;
    });
}

void LogBundleNotOpen(const std::string& name) {
    Debug::LogError("AssetBundle is null [assetBundleName_ = " + name);
}

} // namespace

// The loader is held weakly, so a record does not keep it alive; each use locks it and must cope
// with null.
AssetBundleData::AssetBundleData(AssetBundleSet::E_AssetBundleType eAssetBundleType_,
                                 std::string strAssetBundleName_,
                                 std::weak_ptr<AssetBundleSet> assetBundleLoaderBase_)
    : assetBundleName(std::move(strAssetBundleName_)), _eAssetBundleType(eAssetBundleType_),
      _assetBundleLoaderBase(std::move(assetBundleLoaderBase_)),
      _dependencyAssetBundleLoadState(std::make_shared<DependencyAssetBundleLoadState>()) {}

// Opens the bundle within the call. An empty holder name means a direct user, any other names the
// bundle that depends on this one.
void AssetBundleData::LoadAssetBundle(bool bLoadWithDependencies_,
                                      const std::string& strDependenciesAssetBundleName_) {
    // Open (or being opened over frames, the archive already open): only the holder is new.
    if (assetBundleDataState != E_AssetBundleDataState::UNLOAD) {
        IncreaseReference(strDependenciesAssetBundleName_);
        return;
    }
    // Holders left from an earlier opening are dropped before the new one is added; the other way
    // round, the new holder would be lost.
    ReadyReferenceList();
    IncreaseReference(strDependenciesAssetBundleName_);
    if (!OpenAssetBundle()) {
        return; // stays UNLOAD, so a later request tries again
    }
    // Marked before the dependencies are opened, so that a cycle ends: A opens B, B asks for A,
    // finds it no longer UNLOAD and only adds itself as a holder.
    assetBundleDataState = E_AssetBundleDataState::LOADED;
    _listUsingAsset.clear();
    if (!bLoadWithDependencies_) {
        return;
    }
    for (const std::string& name : dependencyNames) {
        if (const std::shared_ptr<AssetBundleData> record = DependencyRecord(name)) {
            record->LoadAssetBundle(true, assetBundleName);
        }
    }
}

// Opens the bundle as a coroutine and calls the delegate, if there is one, on every way out, a
// failed opening included; the delegate learns only that the load is over and must check the
// bundle itself. When a parent bundle passes a state, it learns from it whether another request
// was already opening this one.
eng::Routine AssetBundleData::LoadAssetBundleAsync(
    bool bLoadWithDependencies_, DelegateAssetBundleLoadComplete delegateAssetBundleLoadComplete_,
    std::string strDependenciesAssetBundleName_, std::shared_ptr<DependencyAssetBundleLoadState> state_) {
    // Held in the coroutine's frame, so the record outlives the waits below even if its other
    // owners let go.
    const std::shared_ptr<AssetBundleData> keepAlive = shared_from_this();
    if (state_) {
        // Written before the state changes below, so true means that another request is opening
        // this bundle, not this one.
        state_->isLoading = assetBundleDataState == E_AssetBundleDataState::LOADING;
    }
    if (assetBundleDataState != E_AssetBundleDataState::UNLOAD) {
        IncreaseReference(strDependenciesAssetBundleName_);
        // Another request is opening it: done when that one is (successfully or not).
        while (assetBundleDataState == E_AssetBundleDataState::LOADING) {
            co_await YieldInstructionCache::WaitForSeconds(kPollSeconds);
        }
        if (delegateAssetBundleLoadComplete_) {
            delegateAssetBundleLoadComplete_();
        }
        co_return;
    }
    // There is no wait between this line and the opening, so anyone else who sees LOADING finds
    // the archive open.
    assetBundleDataState = E_AssetBundleDataState::LOADING;
    ReadyReferenceList();
    IncreaseReference(strDependenciesAssetBundleName_);
    if (!OpenAssetBundle()) {
        assetBundleDataState = E_AssetBundleDataState::UNLOAD;
        if (delegateAssetBundleLoadComplete_) {
            delegateAssetBundleLoadComplete_();
        }
        co_return;
    }
    // Emptied at the opening, so assets a synchronous user takes meanwhile stay counted.
    _listUsingAsset.clear();
    PooledRecordList waitFor;
    if (bLoadWithDependencies_) {
        for (const std::string& name : dependencyNames) {
            const std::shared_ptr<AssetBundleData> record = DependencyRecord(name);
            if (!record) {
                continue;
            }
            // Each dependency runs as its own coroutine with this bundle as its holder. It gets no
            // delegate, since its state is polled below instead.
            NexoSDK::Instance()->StartCoroutine(
                record->LoadAssetBundleAsync(true, {}, assetBundleName, _dependencyAssetBundleLoadState));
            // The dependencies share one state object in turn: the child writes its answer when it
            // starts, and it is read and reset here before the next one begins.
            co_await eng::NextFrame{};
            // One already being opened by another request is not waited for (that request may be waiting
            // for this bundle in turn).
            if (!_dependencyAssetBundleLoadState->isLoading) {
                (*waitFor).push_back(record);
            }
            _dependencyAssetBundleLoadState->isLoading = false;
        }
    }
    // A dependency that failed is back at UNLOAD and ends the wait just as a loaded one does, so
    // it does not hold this bundle back.
    while (AnyLoading(*waitFor)) {
        co_await YieldInstructionCache::WaitForSeconds(kPollSeconds);
    }
    // Everything may have been unloaded meanwhile (an application reset).
    assetBundleDataState = assetbundle ? E_AssetBundleDataState::LOADED : E_AssetBundleDataState::UNLOAD;
    if (delegateAssetBundleLoadComplete_) {
        delegateAssetBundleLoadComplete_();
    }
}

eng::TextAssetPtr AssetBundleData::GetAsset(const std::string& strAssetName_, bool bAutoLoad_,
                                            bool bLoadWithDependencies_) {
    // Loading on demand counts as a direct use. Without it the bundle must already be open, or the
    // caller gets null and an error is logged.
    if (bAutoLoad_) {
        LoadAssetBundle(bLoadWithDependencies_, "");
    }
    if (!assetbundle) {
        LogBundleNotOpen(assetBundleName);
        return nullptr;
    }
    // The name is noted as in use, which keeps the bundle open until UnloadAsset takes it off the
    // list.
    Utility::AddListNotContains(_listUsingAsset, strAssetName_);
    return assetbundle->LoadText(strAssetName_);
}

// Chains two coroutines: the first opens the bundle, and its delegate starts the second, which
// reads the asset. The delegate holds the record, so it lives until then. The empty name marks a
// direct user, and the null state says that no parent bundle is waiting.
void AssetBundleData::GetAssetAsync(const std::string& strAssetName_, bool bLoadWithDependencies_,
                                    DelegateAssetLoadComplete delegateAssetLoadComplete_) {
    std::shared_ptr<AssetBundleData> self = shared_from_this();
    NexoSDK::Instance()->StartCoroutine(LoadAssetBundleAsync(
        bLoadWithDependencies_,
        [self, strAssetName_, delegateAssetLoadComplete_] {
            NexoSDK::Instance()->StartCoroutine(
                self->LoadAssetAsync(strAssetName_, delegateAssetLoadComplete_));
        },
        "", nullptr));
}

eng::Routine AssetBundleData::LoadAssetAsync(std::string strAssetName_,
                                             DelegateAssetLoadComplete delegateAssetLoadComplete_) {
    const std::shared_ptr<AssetBundleData> keepAlive = shared_from_this();
    if (!assetbundle) {
        LogBundleNotOpen(assetBundleName);
        // The caller still hears back, so nobody waits for ever.
        if (delegateAssetLoadComplete_) {
            delegateAssetLoadComplete_(nullptr);
        }
        co_return;
    }
    // Noted before the wait, so that an UnloadAsset for another asset meanwhile does not close the
    // bundle under this operation.
    Utility::AddListNotContains(_listUsingAsset, strAssetName_);
    const eng::TextAssetOperationPtr operation = assetbundle->LoadTextAsync(strAssetName_);
    co_await operation;
    if (delegateAssetLoadComplete_) {
        delegateAssetLoadComplete_(operation->asset);
    }
}

// Gives up one asset and the direct hold, and closes the bundle if nothing else holds it. With "a"
// and "b" in use and no dependents, unloading "a" leaves it open because of "b", and unloading "b"
// closes it. False means that the bundle was not open; true does not mean that it has closed.
bool AssetBundleData::UnloadAsset(const std::string& strAssetName_) {
    if (!assetbundle) {
        return false;
    }
    Utility::ArrayRemove(_listUsingAsset, strAssetName_);
    if (DecreaseReferenceSelf()) {
        UnloadAssetBundle();
    }
    return true;
}

// This bundle closes before its dependencies are told, so in a cycle the way back finds no open
// archive and stops. A dependency closes in turn only if this was its last holder.
void AssetBundleData::UnloadAssetBundle() {
    Unload();
    for (const std::string& name : dependencyNames) {
        if (const std::shared_ptr<AssetBundleData> record = DependencyRecord(name)) {
            record->UnloadDependencyAssetBundle(assetBundleName);
        }
    }
}

bool AssetBundleData::UnloadDependencyAssetBundle(const std::string& strDependenciesAssetBundleName_) {
    if (!assetbundle) {
        return false;
    }
    if (DecreaseReference(strDependenciesAssetBundleName_)) {
        UnloadAssetBundle();
    }
    return true;
}

// Does nothing when the bundle is not open. Going back to UNLOAD also ends the polling loops of
// coroutines that wait for this bundle; the holder lists stay as they are until the next opening
// clears them.
void AssetBundleData::Unload() {
    if (!assetbundle) {
        return;
    }
    assetbundle->Unload(true);
    assetbundle.reset();
    assetBundleDataState = E_AssetBundleDataState::UNLOAD;
}

// An empty name clears the flag, which then says that a direct user holds the bundle; any other
// name joins the list of dependents.
void AssetBundleData::IncreaseReference(const std::string& strDependenciesAssetBundleName_) {
    if (strDependenciesAssetBundleName_.empty()) {
        isLoadedByDependencies = false;
    } else {
        Utility::AddListNotContains(_listLoadedReference, strDependenciesAssetBundleName_);
    }
}

bool AssetBundleData::DecreaseReference(const std::string& strAssetBundleName_) {
    Utility::ArrayRemove(_listLoadedReference, strAssetBundleName_);
    return IsValidUnload();
}

// The direct hold is a flag, not a count, so one release ends it however many direct loads came
// before. The result only says whether the bundle may close; closing is left to the caller.
bool AssetBundleData::DecreaseReferenceSelf() {
    isLoadedByDependencies = true;
    return IsValidUnload();
}

void AssetBundleData::ReadyReferenceList() {
    isLoadedByDependencies = true;
    _listLoadedReference.clear();
}

// All three kinds of hold must be gone: no direct user, no dependent bundle and no asset in use.
bool AssetBundleData::IsValidUnload() const {
    return isLoadedByDependencies && _listLoadedReference.empty() && _listUsingAsset.empty();
}

// Reads the bundle's bytes through its loader; empty when the loader is gone or gives none.
std::optional<std::vector<std::uint8_t>> AssetBundleData::GetAssetBundleByte() const {
    const std::shared_ptr<AssetBundleSet> loader = _assetBundleLoaderBase.lock();
    if (!loader) {
        return std::nullopt;
    }
    return loader->ReadWorkingCopy(loader->GetLocalPath() / assetBundleName);
}

// A RESOURCE bundle is opened straight from its file, any other type from bytes that the loader
// has read. A missing loader or unreadable bytes leave no archive and give false, and the callers
// then leave the state at UNLOAD.
bool AssetBundleData::OpenAssetBundle() {
    if (_eAssetBundleType == AssetBundleSet::E_AssetBundleType::RESOURCE) {
        const std::shared_ptr<AssetBundleSet> loader = _assetBundleLoaderBase.lock();
        assetbundle =
            loader ? eng::ContentBundle::LoadFromFile(loader->GetLocalPath() / assetBundleName) : nullptr;
    } else if (std::optional<std::vector<std::uint8_t>> bytes = GetAssetBundleByte()) {
        assetbundle = eng::ContentBundle::LoadFromMemory(std::move(*bytes), assetBundleName);
    }
    return assetbundle != nullptr;
}

// Null when the loader is gone or does not know the name. The callers skip such a dependency, so
// it is logged but does not stop the bundle's own loading or closing.
std::shared_ptr<AssetBundleData> AssetBundleData::DependencyRecord(const std::string& strName_) const {
    const std::shared_ptr<AssetBundleSet> loader = _assetBundleLoaderBase.lock();
    std::shared_ptr<AssetBundleData> record = loader ? loader->GetAssetBundleData(strName_) : nullptr;
    if (!record) {
        Debug::LogError("AssetBundleData is null [ assetBundleName = " + strName_);
    }
    return record;
}
