// The program's texture list: 455 raw RGB48 files in six groups, each with
// its slot in the engine's texture table, its size in the file and how it is
// prepared in memory. Plain C++ so that the texture generator shares it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ETextureGroup : int { Tex2d = 0, Cd0, Cd2, An, Nat, Li, Count };

constexpr int kTextureGroupCount = static_cast<int>(ETextureGroup::Count);

struct STextureEntry
{
    std::string fileName;
    ETextureGroup group;
    int slot;
    int width;   // in the file
    int height;
    int displayMode;
    bool halved;
    bool toRGB24;

    int64_t fileBytes() const { return int64_t(width) * height * 6; }
};

// The folder name of a group ("textures_2d" ...) and the add-on descriptor key
// that requests it ("Addon/textures_2d" ...).
const char* textureGroupName(ETextureGroup group);
std::string textureGroupKey(ETextureGroup group);

// Every entry in processing order: groups in their order, rows in list order,
// numbered files expanded on consecutive slots.
const std::vector<STextureEntry>& textureList();

// The slots the loader marks needed itself when the group is requested (the
// kernels read them at fixed numbers).
std::vector<int> fixedTextureSlots(ETextureGroup group);
