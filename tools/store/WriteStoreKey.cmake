# Writes the package's settings file: the source settings with the sandbox store's public key as
# `store.androidPublicKey` when the source leaves it empty (a real key written there is kept).
#   cmake -DSOURCE=assets/settings.json -DPUBLIC_KEY=key.b64 -DOUT=package/settings.json -P WriteStoreKey.cmake
file(READ "${SOURCE}" settings)
string(JSON current GET "${settings}" "store.androidPublicKey")
if(current STREQUAL "")
    file(READ "${PUBLIC_KEY}" key)
    string(STRIP "${key}" key)
    string(JSON settings SET "${settings}" "store.androidPublicKey" "\"${key}\"")
endif()
file(WRITE "${OUT}.tmp" "${settings}\n")
file(RENAME "${OUT}.tmp" "${OUT}")
