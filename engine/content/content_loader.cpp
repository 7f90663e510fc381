/*
 * Turns a content source into template objects in a world, or into a list of problems. The
 * manifest is read first because its file and language lists drive the rest; then each listed file
 * is built, from a snapshot's tree or by expanding it, and references and checks run over the
 * whole. Problems gather in one shared list instead of stopping the load at the first. The world's
 * pictures, messages and language clips are set only when that list is empty, and a failed load
 * removes the templates it added.
 */
#include "engine/content/content_loader.hpp"

#include "engine/audio/language_clips.hpp"
#include "engine/content/asset_index.hpp"
#include "engine/content/catalogue_files.hpp"
#include "engine/content/content_snapshot.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/object_builder.hpp"
#include "engine/content/references.hpp"
#include "engine/content/suggest.hpp"
#include "engine/content/template_expander.hpp"
#include "engine/core/world.hpp"
#include "engine/render/picture_catalog.hpp"

#include <algorithm>
#include <deque>
#include <map>

namespace eng {

namespace {

struct Manifest {
    std::string boot;
    std::vector<std::string> templates;
    std::string font;
    std::vector<std::string> languages;
    bool languagesListed = false;
    nlohmann::json sections = nlohmann::json::object();
};

// Gives nothing back only when the file cannot be read, is not JSON or is not an object. Other
// mistakes become problems and leave their entry out, so that the loader can go on and report what
// else is wrong before it refuses the content.
std::optional<Manifest> readManifest(const ContentSource& source, World& world,
                                     const ComponentRegistry& registry, Problems& problems) {
    Problems::At at(problems, {kManifestFile, "", ""});
    std::string unreadable;
    std::optional<std::string> text = source.read(kManifestFile, &unreadable);
    if (!text) {
        // The hint about the wrong folder appears only when the source denies having the file and
        // the read says so too; otherwise the read error is shown.
        problems.add(source.exists(kManifestFile) || unreadable != "no such file"
                         ? "cannot be read: " + unreadable
                         : "no such file: is this the content folder?");
        return std::nullopt;
    }
    ParsedJson parsed = parseContentJson(*text);
    if (!parsed.ok) {
        problems.add(parsed.error);
        return std::nullopt;
    }
    const nlohmann::json& m = parsed.value;
    if (!m.is_object()) {
        problems.add("expected an object {\"boot\": …, \"templates\": […]}, got " + shortJson(m));
        return std::nullopt;
    }
    std::vector<std::string> keys = {"boot", "templates", "font", "languages"};
    // Keys that a program registered count as known, and they also take part in the suggestions
    // and in the list shown to the author.
    for (const auto& section : registry.manifestSections())
        keys.push_back(section.first);
    std::string keyList;
    // With just the four built-in keys this gives "boot, templates, font and languages".
    for (std::size_t i = 0; i < keys.size(); ++i)
        keyList += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + keys[i];
    for (auto& [key, value] : m.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            problems.add("unknown key \"" + key + "\"" + didYouMean(key, keys) +
                         "; the manifest takes " + keyList);
    Manifest out;
    for (const auto& [key, reader] : registry.manifestSections()) {
        Problems::At section(problems, {kManifestFile, "", key});
        auto found = m.find(key);
        // Each registered reader runs, with null when its key is absent.
        reader(found == m.end() ? nullptr : &*found, world, problems);
        // Only keys that are present are kept, so applyManifestSections later hands null to the
        // same readers as this load did.
        if (found != m.end()) out.sections[key] = *found;
    }
    auto boot = m.find("boot");
    if (boot == m.end())
        problems.add("the boot scene is missing: \"boot\" must name its file");
    else if (!boot->is_string() || boot->get_ref<const std::string&>().empty())
        problems.add("\"boot\" must name the boot scene's file, got " + shortJson(*boot));
    else
        out.boot = normalContentPath(boot->get<std::string>());

    if (auto list = m.find("templates"); list != m.end()) {
        if (!list->is_array()) {
            problems.add("\"templates\" must be a list of files, got " + shortJson(*list));
        } else {
            // A bad entry is reported by its index and skipped; the entries after it are still
            // read.
            for (std::size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& entry = (*list)[i];
                if (entry.is_string() && !entry.get_ref<const std::string&>().empty())
                    out.templates.push_back(normalContentPath(entry.get<std::string>()));
                else
                    problems.add("templates[" + std::to_string(i) + "] must name a file, got " +
                                 shortJson(entry));
            }
        }
    }
    if (auto font = m.find("font"); font != m.end()) {
        if (!font->is_string() || font->get_ref<const std::string&>().empty())
            problems.add("\"font\" must name a font file, got " + shortJson(*font));
        else if (!insideContentFolder(font->get<std::string>()))
            problems.add("font \"" + font->get<std::string>() + "\": " + kOutsideContentFolder);
        else if (!source.exists(normalContentPath(font->get<std::string>())))
            problems.add("font \"" + font->get<std::string>() + "\": no such file");
        else
            out.font = normalContentPath(font->get<std::string>());
    }
    if (auto list = m.find("languages"); list != m.end()) {
        // Set as soon as the key is present, even if its list proves bad, because it becomes
        // AssetIndex::languagesKnown.
        out.languagesListed = true;
        if (!list->is_array() || list->empty())
            problems.add("\"languages\" must be a list of language codes, got " + shortJson(*list));
        else
            for (const nlohmann::json& code : *list) {
                if (!code.is_string() || !validLanguageCode(code.get_ref<const std::string&>()))
                    problems.add("languages: " + shortJson(code) +
                                 " is not a language code such as \"en\" or \"pt_BR\"");
                else if (std::find(out.languages.begin(), out.languages.end(),
                                   code.get<std::string>()) != out.languages.end())
                    problems.add("languages: \"" + code.get<std::string>() + "\" is listed twice");
                else
                    out.languages.push_back(code.get<std::string>());
            }
    }
    return out;
}

void runChecks(const std::vector<BuiltComponent>& components, Problems& problems) {
    for (const BuiltComponent& built : components) {
        for (const ComponentCheck& check : built.type->checks) {
            Problems::At at(problems, built.place);
            // A check that throws becomes a problem at its own component, and the checks after it
            // still run.
            try {
                check(*built.component, *built.object, problems);
            } catch (const std::exception& e) {
                problems.add(std::string("its check failed: ") + e.what());
            } catch (...) {
                problems.add("its check failed");
            }
        }
    }
}

} // namespace

// Replays the section readers on another world from the JSON kept in LoadResult::sections. As in a
// load, a reader whose key is absent gets null, and the readers run in the registry's key order.
void applyManifestSections(const nlohmann::json& sections, World& world,
                           const ComponentRegistry& registry) {
    Problems checkedAtLoad; // the load that kept them reported their problems
    for (const auto& [key, reader] : registry.manifestSections()) {
        auto found = sections.find(key);
        reader(found == sections.end() ? nullptr : &*found, world, checkedAtLoad);
    }
}

LoadResult loadContent(const std::string& dir, World& world, const ComponentRegistry& registry) {
    // The temporary source lives until the call returns. The options keep their defaults: a
    // current snapshot is used and none is made.
    return loadContent(FolderSource(dir), world, registry);
}

LoadResult loadContent(const ContentSource& source, World& world, const ComponentRegistry& registry,
                       const LoadOptions& options) {
    LoadResult result;
    Problems problems;
    // Templates are only ever added while loading (no component runs), so the ones this load
    // made are those after this point.
    const std::size_t firstNewRoot = world.templateRoots().size();
    try {
        std::optional<Manifest> manifest = readManifest(source, world, registry, problems);
        if (!manifest) {
            // No template has been built yet, so there is nothing to remove on this way out.
            result.problems = problems.lines();
            return result;
        }
        AssetIndex assets = loadAssetIndex(source, problems);
        assets.languagesKnown = manifest->languagesListed;
        assets.languages = readCatalogues(source, manifest->languages, problems);
        TemplateExpander expander(source, problems);
        ObjectBuilder builder(world, registry, assets, problems);
        std::map<std::string, std::string> fileOfTemplate;

        // The snapshot's trees are what expanding these very files gives, so building from
        // them finds every problem the building, references and checks would find.
        std::unique_ptr<ExpandedSnapshot> snapshot;
        if (options.read == ContentRead::SnapshotWhenCurrent) {
            std::vector<ListedFile> listed;
            // Each file is paired with the same words buildFile later passes for it, since a
            // snapshot's trees are looked up by both.
            if (!manifest->boot.empty()) listed.push_back({manifest->boot, "boot scene"});
            for (const std::string& file : manifest->templates)
                listed.push_back({file, "template"});
            snapshot = currentSnapshot(source, listed, result.snapshotNote);
        }
        // A deque, because treesToWrite keeps pointers to its elements: emplace_back leaves those
        // valid, while a growing vector would move the elements away.
        std::deque<ExpandedObject> expanded; // kept for a snapshot only
        std::vector<SnapshotTreeToWrite> treesToWrite;

        bool duplicateNames = false;
        // Builds one listed file and gives its template root, or null when the file cannot be
        // expanded. A duplicate name does not stop the build: the root is still returned, and only
        // the flag and the problem record the clash.
        auto buildFile = [&](const std::string& file, const std::string& listedAs) -> Object* {
            const ExpandedObject* tree = snapshot ? snapshot->tree(file, listedAs) : nullptr;
            std::optional<ExpandedObject> made;
            if (!tree) {
                made = expander.expandFile(file, listedAs);
                if (!made) return nullptr;
                tree = &*made;
                // The tree moves into `expanded` so that it outlives this call; otherwise `made`
                // holds it just for the build.
                if (options.makeSnapshot) {
                    tree = &expanded.emplace_back(std::move(*made));
                    treesToWrite.push_back({file, listedAs, tree});
                }
            }
            Object& root = builder.buildTemplate(*tree);
            // emplace leaves an existing entry alone, so on a clash it->second is the file that
            // took the name first. The boot scene is built first and counts too.
            auto [it, fresh] = fileOfTemplate.emplace(root.name, file);
            if (!fresh) {
                problems.addAt({file, root.name, ""}, "duplicate template name \"" + root.name +
                                                          "\" (also in " + it->second + ")");
                duplicateNames = true;
            }
            return &root;
        };

        Object* boot = manifest->boot.empty() ? nullptr : buildFile(manifest->boot, "boot scene");
        // A manifest without a usable boot entry also counts as incomplete, so references and
        // checks are then left out.
        bool builtEveryFile = boot != nullptr;
        std::vector<Object*> templates;
        for (const std::string& file : manifest->templates) {
            if (Object* root = buildFile(file, "template"))
                templates.push_back(root);
            else
                builtEveryFile = false;
        }

        // References and component checks look across every template: when a whole file is
        // missing, unreadable or not JSON, or a template name is taken twice, they would only
        // repeat that problem in other words ("no template named …"), so they wait until every
        // template is there.
        if (!expander.fileFailed() && builtEveryFile && !duplicateNames) {
            // References come first because the checks are promised content whose references are
            // resolved.
            resolveReferences(builder.references(), world, registry, problems);
            runChecks(builder.components(), problems);
        }

        // The one gate to success: a single problem from any step, even from the manifest or the
        // catalogues, refuses the content.
        if (problems.empty() && boot) {
            result.ok = true;
            // When a snapshot was used no file was expanded, so there are no trees to write and
            // the result's bytes stay empty.
            if (options.makeSnapshot && !snapshot)
                result.snapshot = makeSnapshot(source, expander.filesRead(), treesToWrite);
            result.boot = boot;
            result.templates = std::move(templates);
            result.clips = assets.clips;
            result.atlasPath = assets.atlasPath;
            if (!manifest->font.empty()) result.fontPath = source.locate(manifest->font);
            result.sections = std::move(manifest->sections);
            pictureCatalog(world) = assets.pictures;
            messages(world).setLanguages(assets.languages);
            languageClips(world).setClips({assets.clipNames.begin(), assets.clipNames.end()});
        }
    } catch (const std::exception& e) {
        // Nothing above should throw on bad content; if it does, it is still only a problem.
        problems.addAt({kManifestFile, "", ""}, std::string("the loader failed: ") + e.what());
    } catch (...) {
        problems.addAt({kManifestFile, "", ""}, "the loader failed");
    }
    if (!result.ok) {
        const std::vector<Object*>& roots = world.templateRoots();
        // Takes the roots added since the load began: with 3 before and 5 now, those at 3 and 4.
        // They are copied out first so that the loop does not walk the world's own list while
        // removing. The min keeps the start within the list should it have become shorter.
        std::vector<Object*> made(
            roots.begin() + static_cast<std::ptrdiff_t>(std::min(firstNewRoot, roots.size())),
            roots.end());
        for (Object* root : made)
            world.remove(*root);
        result.problems = problems.lines();
    }
    return result;
}

} // namespace eng
