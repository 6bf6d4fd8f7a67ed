/*
 * Takes the tool from its command line to the finished picture. The argument overload fills
 * PreviewOptions and hands them to the other one, which loads and checks the file, prints warnings
 * and, when an output path is given, builds the stage, draws it and writes the PNG. Warnings go to
 * out and leave the exit code alone, while errors go to err and end the run. The world that holds
 * the registered templates is also the one the track is built in.
 */
#include "tools/track_preview/track_preview_run.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/world.h"
#include "game/content/asset_paths.h"
#include "game/content/shooter_templates.h"
#include "game/content/shooter_tracks.h"
#include "game/content/stage_templates.h"
#include "game/util/design_file.h"
#include "tools/track_preview/track_drawing.h"
#include "tools/track_preview/track_layout.h"

namespace tools::track_preview {

int RunTrackPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err) {
  const std::filesystem::path file =
      options.file.empty() ? game::content::AssetPath("tracks.json") : std::filesystem::path(options.file);
  // Checked here rather than in the parser, so callers that fill in the options themselves are
  // covered too.
  if (options.stage < 0) {
    err << "track_preview: --stage must not be negative\n";
    return 2;
  }

  // The templates the game registers, in a headless world that also builds the track.
  engine::World world(engine::WorldOptions{1, true});
  // Comes before the load, which is handed this world's resources, and before the track is built
  // from the templates.
  game::content::RegisterStageTemplates(world);
  game::TrackDatabase::LoadResult loaded = game::TrackDatabase::Load(file, world.resources);
  if (!loaded.database) {
    err << "track_preview: " << loaded.error << "\n";
    return 1;
  }
  auto database = std::make_shared<const game::TrackDatabase>(std::move(*loaded.database));
  out << fmt::format("{}: {} routes, {} object lists, {} sides: good\n", file.string(), database->routeData.size(),
                     database->trackObjectData.size(), database->trackBasicType.size());
  for (const std::string& warning : UnplacedObjectWarnings(*database)) out << "warning: " << warning << "\n";

  // The shooter runs, checked as the game checks them, when the file has them (or --shooter asks).
  std::string ignored;
  const std::optional<std::string> text = game::ReadDesignFile(file, ignored);
  // The order matters: parse throws on malformed JSON, so accept has to pass first, and neither
  // runs when the file could not be read.
  const bool hasShooterRuns = text && nlohmann::json::accept(*text) &&
                              nlohmann::json::parse(*text).contains(game::content::kShooterRunsField);
  // With --shooter the load is tried even when the field is absent, which leaves the verdict to
  // the loader.
  if (hasShooterRuns || options.shooter) {
    game::TrackDatabase::LoadResult shooter = game::content::LoadShooterTracks(file);
    if (!shooter.database) {
      err << "track_preview: " << shooter.error << "\n";
      return 1;
    }
    auto runs = std::make_shared<const game::TrackDatabase>(std::move(*shooter.database));
    out << fmt::format("{}: {}: {} routes, {} object lists, {} sides: good\n", file.string(),
                       game::content::kShooterRunsField, runs->routeData.size(), runs->trackObjectData.size(),
                       runs->trackBasicType.size());
    for (const std::string& warning : UnplacedObjectWarnings(*runs))
      out << "warning: " << game::content::kShooterRunsField << ": " << warning << "\n";
    if (options.shooter) {
      // Needed only when a shooter run is drawn. Swapping the database makes options.stage pick
      // among the runs from here on.
      game::content::RegisterShooterTemplates(world);
      database = runs;
    }
  }
  // Without an output path the run ends here, after the same checks a drawing run goes through.
  if (options.out.empty()) return 0;

  const TrackLayout layout = BuildTrackLayout(world, database, options.stage);
  for (const std::string& warning : layout.warnings) out << "warning: stage " << options.stage << ": " << warning << "\n";
  const TopDownView view = ViewFor(layout, options.pixelsPerUnit);
  RasterCanvas canvas(view.width(), view.height(), engine::Color{0.965f, 0.957f, 0.933f, 1});
  CanvasFont font;
  if (!font.Load(options.font)) out << "warning: no font at " << options.font << "; the picture has no labels\n";
  // A font that failed to load is passed as null, so the picture is still written, with shapes
  // only.
  DrawTrack(layout, view, font.loaded() ? &font : nullptr, canvas);
  std::string error;
  if (!canvas.WritePng(options.out, error)) {
    err << "track_preview: " << error << "\n";
    return 1;
  }
  out << fmt::format("{} {}: {} pieces, {} nodes, {} objects; wrote {} ({} x {})\n",
                     options.shooter ? "shooter route" : "stage", options.stage,
                     layout.pieces.size(), layout.nodes.size(), layout.objects.size(), options.out, view.width(),
                     view.height());
  return 0;
}

int RunTrackPreview(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  PreviewOptions options;
  CLI::App cli{"Checks a tracks file as the game does and draws a stage's track from above."};
  cli.add_option("file", options.file, "The tracks file (default: the game's assets/tracks.json)");
  cli.add_option("--stage", options.stage, "The stage to draw (0-based; the lists wrap around)");
  cli.add_flag("--shooter", options.shooter, "Draw one of the file's shooter runs (its shooterRuns section) instead");
  cli.add_option("--out", options.out, "Write the top-down picture of the stage here (PNG)");
  cli.add_option("--scale", options.pixelsPerUnit, "Pixels per world unit")->check(CLI::Range(1.0f, 200.0f));
  cli.add_option("--font", options.font, "The TrueType font of the labels");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream usage, problems;
    // A request for help arrives as a ParseError too. For that exit returns 0 and fills usage; for
    // a real mistake it returns one of the library's own codes, which the return below folds into
    // 2.
    const int code = cli.exit(e, usage, problems);
    out << usage.str();
    err << problems.str();
    return code == 0 ? 0 : 2;
  }
  return RunTrackPreview(options, out, err);
}

}  // namespace tools::track_preview
