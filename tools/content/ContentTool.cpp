/*
 * Runs the content command line. A table built in the constructor pairs command names with help
 * texts and handlers; Run looks the first argument up there and passes the remaining ones on.
 * Handlers parse their options first, answer a wrong call with a usage message, and then hand the
 * work to the bundle, picture or cipher classes. Errors go to the log, while results meant for the
 * user go to the stream given to Run.
 */
#include "tools/content/ContentTool.h"

#include "tools/content/BundleLister.h"
#include "tools/content/BundlePublisher.h"
#include "tools/content/BundleSetBuilder.h"
#include "tools/content/BundleSetLayout.h"
#include "tools/content/CommandLine.h"
#include "tools/content/ContactSheet.h"
#include "tools/content/InputFile.h"
#include "tools/content/PictureFolder.h"
#include "tools/content/PixelMap.h"

#include "content/BinaryFile.h"
#include "content/ContentEnvironment.h"
#include "content/WorkingCopyCipher.h"
#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"
#include "frame/GameConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

namespace tools {

namespace {

constexpr const char* kContentToolModule = "tools.ContentTool";
// Exit codes of the tool: 1 means that the work itself failed, 2 that the command line was wrong,
// so a calling script can tell them apart.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;
// One flat key with a dot in its name, looked up as it stands; it is not a path into a nested
// object.
constexpr const char* kPasswordKey = "content.cipherPassword";
// The settings file is a few dozen keys.
constexpr std::uintmax_t kMaxSettingsSize = 256u << 10;

/// A build number: a whole positive integer.
bool ParseVersionCode(const std::string& text, int& versionCode) {
    // Parses into a local so that the caller's default survives a refused text. from_chars takes
    // no leading space or plus sign and reports a number too large for int.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "12a" parses as 12 but stops before the "a". "0"
    // and "-3" parse in full and fall to the last test.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
        return false;
    }
    versionCode = value;
    return true;
}

} // namespace

ContentTool::ContentTool()
    : _commands{
          {"import-picture",
           "import-picture SRC OUT   text pixel map or PNG -> the finished picture (OUT.png, one texel per "
           "cell) or else the level colour text (JSON)",
           ImportPicture},
          {"contact-sheet", "contact-sheet --pictures DIR --out PNG   every picture of DIR on one image",
           MakeContactSheet},
          {"build",
           "build --assets DIR --out DIR   the application package's bundle set from the content sources",
           BuildSet},
          {"publish",
           "publish --package DIR --out DIR [--version-code N]   a content-server folder from an application "
           "package, with the remote configuration naming build N (this build by default)",
           Publish},
          {"encrypt", "encrypt IN OUT [--settings FILE]   encipher a file as a working copy", Encrypt},
          {"decrypt", "decrypt IN OUT [--settings FILE]   decipher a working-copy file", Decrypt},
          {"inspect",
           "inspect PATH [--settings FILE]   assets and dependencies of a bundle, list or set folder",
           Inspect},
      } {}

// Built from the same table that Run searches, so a command added there shows up in the help
// without further work.
std::string ContentTool::Usage() const {
    std::string usage = "usage: glintra-content COMMAND ...\ncommands:\n";
    for (const Command& command : _commands) {
        usage += "  " + command.synopsis + "\n";
    }
    return usage + "  help   this text (also --help, -h)\n";
}

// Uses standard output; the overload with a stream lets a caller collect the output instead.
int ContentTool::Run(const std::vector<std::string>& args) const {
    return Run(args, std::cout);
}

int ContentTool::Run(const std::vector<std::string>& args, std::ostream& out) const {
    if (args.empty()) {
        eng::Log::Error(kContentToolModule, "no command given\n" + Usage());
        return kUsageError;
    }
    // Help that was asked for goes to `out` and counts as success. The same text after a wrong
    // call goes to the log with the usage code.
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
        out << Usage();
        return kSuccess;
    }
    const auto command = std::find_if(_commands.begin(), _commands.end(),
                                      [&](const Command& c) { return c.name == args.front(); });
    if (command == _commands.end()) {
        eng::Log::Error(kContentToolModule, "unknown command '" + args.front() + "'\n" + Usage());
        return kUsageError;
    }
    // The command name is cut off, so a handler's first positional is the first argument after it.
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()), out);
}

// Converts one picture source. The extension of OUT picks the form: exactly ".png" writes an
// image, and other names get the level colour text.
int ContentTool::ImportPicture(const Arguments& args, std::ostream& /*out*/) {
    // With no known options, an argument starting with "--" is refused by the parser.
    const std::optional<CommandLine> line = CommandLine::Parse(args, {});
    if (!line || line->Positionals().size() != 2) {
        eng::Log::Error(kContentToolModule, "usage: import-picture SRC OUT");
        return kUsageError;
    }
    const std::optional<PixelMap> map = PixelMap::Load(line->Positionals()[0]);
    if (!map) {
        return kFailure;
    }
    const std::filesystem::path out = line->Positionals()[1];
    std::error_code error;
    // A bare file name has no parent path, and there is then no folder to make. The error code is
    // not examined; the result depends on the write that follows.
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path(), error);
    }
    if (out.extension() == ".png") {
        return eng::PngCodec::WriteFile(*map->ToTexture(), out.string()) ? kSuccess : kFailure;
    }
    const std::string text = map->ToColorData().ToText();
    std::string reason;
    if (!BinaryFile::Write(out, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, reason)) {
        eng::Log::Error(kContentToolModule, out.string() + ": cannot write: " + reason);
        return kFailure;
    }
    return kSuccess;
}

// Loads a folder of pictures and draws them on one sheet, using the default grid of ten columns
// and boxes of 192 texels.
int ContentTool::MakeContactSheet(const Arguments& args, std::ostream& /*out*/) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {"pictures", "out"});
    if (!line || !line->Option("pictures") || !line->Option("out") || !line->Positionals().empty()) {
        eng::Log::Error(kContentToolModule, "usage: contact-sheet --pictures DIR --out PNG");
        return kUsageError;
    }
    const std::optional<std::vector<PictureFile>> files = PictureFolder::List(*line->Option("pictures"));
    if (!files) {
        return kFailure;
    }
    std::vector<LevelPicture> pictures;
    bool allRead = true;
    // Every broken picture is reported, not just the first.
    for (const PictureFile& file : *files) {
        if (std::optional<PixelMap> map = PixelMap::Load(file.path.string())) {
            pictures.push_back({file.level, std::move(*map)});
        } else {
            allRead = false;
        }
    }
    // One unreadable picture stops the command before anything is written, so a sheet with a level
    // silently left out is not produced.
    if (!allRead) {
        return kFailure;
    }
    // Without this test an empty folder would reach Render, which returns a 0 x 0 texture for no
    // pictures.
    if (pictures.empty()) {
        eng::Log::Error(kContentToolModule, *line->Option("pictures") + ": no pictures");
        return kFailure;
    }
    const std::filesystem::path out = *line->Option("out");
    std::error_code error;
    if (out.has_parent_path()) {
        std::filesystem::create_directories(out.parent_path(), error);
    }
    const eng::TexturePtr sheet = ContactSheet().Render(pictures);
    return eng::PngCodec::WriteFile(*sheet, out.string()) ? kSuccess : kFailure;
}

int ContentTool::BuildSet(const Arguments& args, std::ostream& out) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {"assets", "out"});
    if (!line || !line->Option("assets") || !line->Option("out") || !line->Positionals().empty()) {
        eng::Log::Error(kContentToolModule, "usage: build --assets DIR --out DIR");
        return kUsageError;
    }
    // The sources are collected and checked in full before Build touches the output folder, so a
    // broken source leaves an existing set as it was.
    const std::optional<std::vector<BundleSource>> bundles =
        BundleSetLayout::Collect(*line->Option("assets"));
    if (!bundles || !BundleSetBuilder::Build(*bundles, *line->Option("out"))) {
        return kFailure;
    }
    // Counts the bundles made from the sources; the set's own manifest bundle is not included.
    out << bundles->size() << " bundles written to " << *line->Option("out") << "\n";
    return kSuccess;
}

int ContentTool::Publish(const Arguments& args, std::ostream& out) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {"package", "out", "version-code"});
    // Starts with this build's number, which ParseVersionCode overwrites only if it accepts the
    // option's text.
    int versionCode = GameConfig::BUNDLE_VERSION_CODE;
    // `line` may be empty here, so it is tested before use. A failed parse is then caught by the
    // common usage check below, together with missing options and a bad number.
    const std::optional<std::string> versionText = line ? line->Option("version-code") : std::nullopt;
    const bool versionRead = !versionText || ParseVersionCode(*versionText, versionCode);
    if (!line || !line->Option("package") || !line->Option("out") || !line->Positionals().empty() ||
        !versionRead) {
        eng::Log::Error(kContentToolModule, "usage: publish --package DIR --out DIR [--version-code N]");
        return kUsageError;
    }
    // The bundles come first: if copying them fails, no remote configuration naming the build is
    // written by this run.
    if (!BundlePublisher::Publish(*line->Option("package"), *line->Option("out")) ||
        !BundlePublisher::WriteRemoteConfig(*line->Option("out"), versionCode)) {
        return kFailure;
    }
    out << "published to " << BundlePublisher::ServerSetFolder(*line->Option("out")).string() << "\n";
    return kSuccess;
}

int ContentTool::Encrypt(const Arguments& args, std::ostream& /*out*/) {
    return RunCipher(args, true);
}

int ContentTool::Decrypt(const Arguments& args, std::ostream& /*out*/) {
    return RunCipher(args, false);
}

// Shared body of encrypt and decrypt, which differ in the usage text and in the one call that
// transforms the bytes.
int ContentTool::RunCipher(const Arguments& args, bool encrypt) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {"settings"});
    if (!line || line->Positionals().size() != 2) {
        eng::Log::Error(kContentToolModule, std::string("usage: ") + (encrypt ? "encrypt" : "decrypt") +
                                                " IN OUT [--settings FILE]");
        return kUsageError;
    }
    // The key is settled before the input is read, so a bad settings file is reported without
    // loading a possibly large file.
    const std::optional<WorkingCopyCipher> cipher = CipherFromSettings(line->Option("settings"));
    if (!cipher) {
        return kFailure;
    }
    const std::string& in = line->Positionals()[0];
    const std::string& outFile = line->Positionals()[1];
    std::optional<std::vector<std::uint8_t>> bytes = InputFile::Read(in, InputFile::kMaxBundleSize);
    if (!bytes) {
        return kFailure;
    }
    std::string error;
    // The result replaces the input in `bytes`, and an empty value means failure with the reason
    // in `error`. The output file is written only after this has succeeded, so a wrong password
    // does not touch an existing one.
    bytes = encrypt ? cipher->Encrypt(*bytes, error) : Decipher(*cipher, *bytes, error);
    if (!bytes) {
        eng::Log::Error(kContentToolModule, in + ": " + error);
        return kFailure;
    }
    if (!BinaryFile::Write(outFile, *bytes, error)) {
        eng::Log::Error(kContentToolModule, outFile + ": cannot write: " + error);
        return kFailure;
    }
    return kSuccess;
}

int ContentTool::Inspect(const Arguments& args, std::ostream& out) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {"settings"});
    if (!line || line->Positionals().size() != 1) {
        eng::Log::Error(kContentToolModule, "usage: inspect PATH [--settings FILE]");
        return kUsageError;
    }
    // The cipher is made up front, before the kind of PATH is known, so a settings file that
    // cannot be used fails the command even for a plain bundle.
    const std::optional<WorkingCopyCipher> cipher = CipherFromSettings(line->Option("settings"));
    if (!cipher) {
        return kFailure;
    }
    // The listing comes back as one whole text, so a failure prints no partial result.
    const std::optional<std::string> listing = BundleLister(*cipher).Describe(line->Positionals()[0]);
    if (!listing) {
        return kFailure;
    }
    out << *listing;
    return kSuccess;
}

std::optional<std::vector<std::uint8_t>> ContentTool::Decipher(const WorkingCopyCipher& cipher,
                                                               const std::vector<std::uint8_t>& bytes,
                                                               std::string& error) {
    // A working copy is whole cipher blocks; anything else was never enciphered.
    constexpr std::size_t BLOCK = 16;
    // 20 bytes leave a remainder of 4 and are refused here, while 32 bytes go on to the cipher. An
    // empty file needs its own test because 0 % 16 is 0.
    if (bytes.empty() || bytes.size() % BLOCK != 0) {
        error = "decipher failed: not an enciphered file (" + std::to_string(bytes.size()) +
                " bytes, not whole blocks of " + std::to_string(BLOCK) + ")";
        return std::nullopt;
    }
    // The library's message is kept apart from `error`, and the caller gets the plainer text below
    // instead.
    std::string libraryError;
    std::optional<std::vector<std::uint8_t>> plain = cipher.Decrypt(bytes, libraryError);
    if (!plain) {
        // What OpenSSL says here ("bad decrypt") only means the padding did not check out.
        error = "decipher failed: not enciphered, or enciphered with another password";
    }
    return plain;
}

// Makes the cipher from the password in the settings file, or from the default password when no
// file is given. A file that is given but cannot be used is an error; it does not fall back to the
// default.
std::optional<WorkingCopyCipher> ContentTool::CipherFromSettings(const std::optional<std::string>& file) {
    std::string password = ContentEnvironment::DEFAULT_CIPHER_PASSWORD;
    if (file) {
        const std::optional<std::string> text = InputFile::ReadText(*file, kMaxSettingsSize);
        if (!text) {
            return std::nullopt;
        }
        // No parser message: it would quote the text, password and all.
        const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
        // Malformed JSON comes back as a discarded value, which is not an object, so the first
        // test covers it too. The order matters: indexing a const object with a key it lacks is
        // undefined, so `contains` must come before the type test.
        if (!settings.is_object() || !settings.contains(kPasswordKey) ||
            !settings[kPasswordKey].is_string()) {
            eng::Log::Error(kContentToolModule, *file + ": not a settings file with a text \"" +
                                                    std::string(kPasswordKey) + "\"");
            return std::nullopt;
        }
        password = settings[kPasswordKey].get<std::string>();
    }
    // A password of the wrong length yields no key. Eight characters at two bytes each make the 16
    // bytes needed.
    const std::optional<WorkingCopyCipher::Key> key = WorkingCopyCipher::KeyFromPassword(password);
    if (!key) {
        // The password itself stays out of the log.
        eng::Log::Error(kContentToolModule, std::string(file ? *file : "the default password") +
                                                ": the cipher password " +
                                                "does not make a 16-byte key (8 characters of UTF-16)");
        return std::nullopt;
    }
    return WorkingCopyCipher(*key);
}

} // namespace tools
