#include "core/render/PresetUtils.h"

#include "core/render/UploadServices.h"
#include "core/util/AesCrypto.h"
#include "core/util/ScriptFileKey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using orrery::PresetUtils::getUploadPreset;
using orrery::PresetUtils::getUploadPresets;

std::string encrypted(const std::string& token) {
    const auto& key = orrery::crypto::scriptFileKey();
    return *orrery::crypto::aes_encrypt64(key.key, key.iv, token);
}

TEST(PresetUtils, ReadsEveryField) {
    nlohmann::json document = {
        {"presets",
         {{{"name", "Studio"},
           {"baseUrl", "https://uploads.example"},
           {"path", "/in"},
           {"automaticMimeTypeDetection", false},
           {"mimeType", "video/mp4"},
           {"isPrivate", true},
           {"uuid", "u-1"},
           {"authentication", {1, encrypted("secret token")}},
           {"headers", {{"B", "2"}, {"A", "1"}}},
           {"unknown", 5}},
          {{"name", "Plain"}, {"authentication", {0, "not encrypted"}}, {"headers", {"x", "y"}}}}}};
    const auto presets = getUploadPresets(document);
    ASSERT_EQ(presets.size(), 2u);
    const UploadPreset& a = presets[0];
    EXPECT_EQ(a.name, "Studio");
    EXPECT_EQ(a.baseUrl, "https://uploads.example");
    EXPECT_EQ(a.path, "/in");
    EXPECT_FALSE(a.automaticMimeTypeDetection);
    EXPECT_EQ(a.mimeType, "video/mp4");
    EXPECT_TRUE(a.isPrivate);
    EXPECT_EQ(a.uuid, "u-1");
    EXPECT_EQ(a.authentication, (std::pair<int, std::string>{1, "secret token"}));
    EXPECT_EQ(a.headers, (std::vector<std::pair<std::string, std::string>>{{"A", "1"}, {"B", "2"}}));
    const UploadPreset& b = presets[1];
    EXPECT_EQ(b.authentication, (std::pair<int, std::string>{0, "not encrypted"}));
    EXPECT_EQ(b.headers, (std::vector<std::pair<std::string, std::string>>{{"0", "x"}, {"1", "y"}}));
    EXPECT_TRUE(b.automaticMimeTypeDetection);
    EXPECT_EQ(b.uuid, "");
}

TEST(PresetUtils, NonObjectEntriesAndSingleValuesGiveDefaults) {
    struct Case {
        const char* text;
        size_t count;
    };
    for (const Case c : {Case{R"({"presets": [42]})", 1}, Case{R"({"presets": "one"})", 1},
                         Case{R"({"presets": {"a": {"name": "A"}, "b": 7}})", 2}}) {
        SCOPED_TRACE(c.text);
        nlohmann::json document = nlohmann::json::parse(c.text);
        const auto presets = getUploadPresets(document);
        ASSERT_EQ(presets.size(), c.count);
        EXPECT_TRUE(presets.back().automaticMimeTypeDetection);
        EXPECT_EQ(presets.back().uuid, "");
        EXPECT_EQ(presets.back().name, "");
    }
}

TEST(PresetUtils, EmptyDocumentsGiveTheBuiltInPresets) {
    std::string seen;
    for (const char* text : {"{}", "null", R"({"presets": []})", R"({"presets": null})", R"({"other": 1})"}) {
        SCOPED_TRACE(text);
        nlohmann::json document = nlohmann::json::parse(text);
        const auto presets = getUploadPresets(document);
        ASSERT_EQ(presets.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(presets[i].name, orrery::uploadServices()[i].name);
            EXPECT_EQ(presets[i].path, "/upload");
            EXPECT_EQ(presets[i].authentication, (std::pair<int, std::string>{1, ""}));
            EXPECT_TRUE(presets[i].automaticMimeTypeDetection);
            EXPECT_FALSE(presets[i].isPrivate);
            EXPECT_EQ(presets[i].uuid.size(), 36u);
        }
        EXPECT_EQ(presets[0].headers, (std::vector<std::pair<std::string, std::string>>{
                                          {"Content-Type", "multipart/form-data"}}));
        EXPECT_TRUE(presets[1].headers.empty());
        if (!seen.empty()) {
            EXPECT_FALSE(getUploadPreset(presets, seen));
        }
        seen = presets[0].uuid;
        EXPECT_EQ(getUploadPreset(presets, seen)->name, presets[0].name);
    }
}

TEST(PresetUtils, WrongTypesRaiseTheJsonError) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"presets": [{"name": 3}]})", "type must be string, but is number"},
        {R"({"presets": [{"authentication": 3}]})", "cannot use at() with number"},
        {R"({"presets": [{"authentication": [1]}]})", "array index 1 is out of range"},
        {R"({"presets": [{"headers": {"A": 1}}]})", "type must be string, but is number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json document = nlohmann::json::parse(c.text);
        try {
            getUploadPresets(document);
            ADD_FAILURE() << "no error";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(PresetUtils, LookupTakesTheFirstExactIdentifier) {
    std::vector<UploadPreset> presets(3);
    presets[0].uuid = "";
    presets[1].uuid = "same";
    presets[1].name = "first";
    presets[2].uuid = "same";
    presets[2].name = "second";
    EXPECT_EQ(getUploadPreset(presets, "same")->name, "first");
    EXPECT_FALSE(getUploadPreset(presets, ""));
    EXPECT_FALSE(getUploadPreset(presets, "SAME"));
}

} // namespace
