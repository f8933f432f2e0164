#include "content/ContentTool.h"

#include "content/CommandLine.h"
#include "content/ContactSheet.h"
#include "content/LevelColorWriter.h"
#include "content/PictureFolder.h"
#include "content/PixelMap.h"

#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"

#include <algorithm>
#include <filesystem>

namespace tools {

namespace {

constexpr const char* kModule = "tools.ContentTool";
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

} // namespace

ContentTool::ContentTool()
    : _commands{
          {"import-picture", "import-picture SRC OUT   text pixel map or PNG -> level colour text (JSON)",
           ImportPicture},
          {"contact-sheet", "contact-sheet --pictures DIR --out PNG   every picture of DIR on one image",
           MakeContactSheet},
      } {}

std::string ContentTool::Usage() const {
    std::string usage = "usage: glintra-content COMMAND ...\ncommands:\n";
    for (const Command& command : _commands) {
        usage += "  " + command.synopsis + "\n";
    }
    return usage;
}

int ContentTool::Run(const std::vector<std::string>& args) const {
    if (args.empty()) {
        eng::Log::Error(kModule, "no command given\n" + Usage());
        return kUsageError;
    }
    const auto command = std::find_if(_commands.begin(), _commands.end(),
                                      [&](const Command& c) { return c.name == args.front(); });
    if (command == _commands.end()) {
        eng::Log::Error(kModule, "unknown command '" + args.front() + "'\n" + Usage());
        return kUsageError;
    }
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
}

int ContentTool::ImportPicture(const std::vector<std::string>& args) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {});
    if (!line || line->Positionals().size() != 2) {
        eng::Log::Error(kModule, "usage: import-picture SRC OUT");
        return kUsageError;
    }
    const std::optional<PixelMap> map = PixelMap::Load(line->Positionals()[0]);
    if (!map) {
        return kFailure;
    }
    return LevelColorWriter::WriteFile(*map, line->Positionals()[1]) ? kSuccess : kFailure;
}

int ContentTool::MakeContactSheet(const std::vector<std::string>& args) {
    const std::optional<CommandLine> line = CommandLine::Parse(args, {"pictures", "out"});
    if (!line || !line->Option("pictures") || !line->Option("out") || !line->Positionals().empty()) {
        eng::Log::Error(kModule, "usage: contact-sheet --pictures DIR --out PNG");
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
    if (!allRead) {
        return kFailure;
    }
    if (pictures.empty()) {
        eng::Log::Error(kModule, *line->Option("pictures") + ": no pictures");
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

} // namespace tools
