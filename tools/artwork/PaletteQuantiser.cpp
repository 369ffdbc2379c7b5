/*
 * Reduces an ARGB image to a palette of up to max(1, maxColours - 1) colours, plus a transparent
 * entry 0, with one byte index per pixel. Pixels are first binned by the top six bits of each
 * channel into buckets that hold premultiplied sums. Median cut over the bucket means picks the
 * starting palette, and six k-means passes refine it. Each pixel then takes its bucket's final
 * entry plus one. Boxes and the k-means pass hold raw pointers into the bucket map, which gets no
 * new keys while those pointers are in use.
 */
#include "PaletteQuantiser.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace
{
    // Colours are clustered premultiplied, so faint pixels weigh as little as they show.
    struct Bucket
    {
        // Pixel count, per-channel sums in alpha, red, green, blue order, their means, and the
        // entry picked by the last k-means pass (before the +1 for the transparent entry).
        double count = 0.0;
        std::array<double, 4> sum {};
        std::array<float, 4> mean {};
        int paletteIndex = 0;
    };

    struct Box
    {
        // A median-cut box holds its buckets, its total pixel weight, its weighted variance summed
        // over the channels and the channel with the largest variance, along which it gets split.
        std::vector<Bucket*> members;
        double weight = 0.0;
        double spread = 0.0;
        int axis = 0;
    };

    // Takes the weighted mean from the raw sums, then the variance of the bucket means around it,
    // weighted by count. A box with one bucket gets spread 0, so it is never split.
    void measure (Box& box)
    {
        std::array<double, 4> mean {}, var {};
        box.weight = 0.0;

        for (auto* b : box.members)
        {
            box.weight += b->count;

            for (int c = 0; c < 4; ++c)
                mean[(size_t) c] += b->sum[(size_t) c];
        }

        for (auto& m : mean)
            m /= juce::jmax (1.0, box.weight);

        for (auto* b : box.members)
            for (int c = 0; c < 4; ++c)
            {
                const double d = b->mean[(size_t) c] - mean[(size_t) c];
                var[(size_t) c] += d * d * b->count;
            }

        box.axis = (int) (std::max_element (var.begin(), var.end()) - var.begin());
        box.spread = box.members.size() > 1 ? var[0] + var[1] + var[2] + var[3] : 0.0;
    }

    float distance (const std::array<float, 4>& a, const std::array<float, 4>& b)
    {
        float d = 0.0f;

        for (size_t c = 0; c < 4; ++c)
            d += (a[c] - b[c]) * (a[c] - b[c]);

        return d;
    }
}

PaletteQuantiser::IndexedImage PaletteQuantiser::quantise (const juce::Image& image, int maxColours)
{
    IndexedImage result;
    result.width = image.getWidth();
    result.height = image.getHeight();
    result.indices.resize ((size_t) result.width * (size_t) result.height);

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto keyOf = [] (juce::PixelARGB p) -> uint32_t
    {
        // Six bits per channel, with alpha in bits 18-23. For example, ARGB (255, 128, 64, 0) keys
        // as 63 << 18 | 32 << 12 | 16 << 6.
        return ((uint32_t) (p.getAlpha() >> 2) << 18) | ((uint32_t) (p.getRed() >> 2) << 12)
             | ((uint32_t) (p.getGreen() >> 2) << 6) | (uint32_t) (p.getBlue() >> 2);
    };

    std::unordered_map<uint32_t, Bucket> buckets;
    // Reserves room for 2^18 buckets up front to limit rehashing while counting.
    buckets.reserve (1 << 18);

    for (int y = 0; y < result.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));

        for (int x = 0; x < result.width; ++x)
        {
            const auto p = line[x];

            // Fully transparent pixels skip the buckets and map to entry 0 at the end.
            if (p.getAlpha() == 0)
                continue;

            auto& b = buckets[keyOf (p)];
            b.count += 1.0;
            b.sum[0] += p.getAlpha();
            b.sum[1] += p.getRed();
            b.sum[2] += p.getGreen();
            b.sum[3] += p.getBlue();
        }
    }

    std::vector<Bucket*> all;
    all.reserve (buckets.size());

    for (auto& [key, b] : buckets)
    {
        juce::ignoreUnused (key);

        for (size_t c = 0; c < 4; ++c)
            b.mean[c] = (float) (b.sum[c] / b.count);

        all.push_back (&b);
    }

    // Entry 0 stays fully transparent; the others come from median cut, then k-means.
    const int colourBudget = juce::jmax (1, maxColours - 1);
    std::vector<Box> boxes (1);
    boxes[0].members = all;
    measure (boxes[0]);

    while ((int) boxes.size() < colourBudget)
    {
        auto widest = std::max_element (boxes.begin(), boxes.end(),
                                        [] (const Box& a, const Box& b) { return a.spread < b.spread; });

        // Stops early once every box has spread 0, for example when each holds a single bucket.
        if (widest->spread <= 0.0)
            break;

        auto members = std::move (widest->members);
        const auto axis = (size_t) widest->axis;
        std::sort (members.begin(), members.end(), [axis] (Bucket* a, Bucket* b) { return a->mean[axis] < b->mean[axis]; });

        double half = 0.0, total = 0.0;

        for (auto* b : members)
            total += b->count;

        size_t split = 0;

        // Walks to the weighted median along the box's axis. For example, counts 5, 1, 1, 1 (total
        // 8) stop at split 0, since 5 already reaches half. The clamp raises it to 1, giving {5}
        // and {1, 1, 1}, so neither half is empty.
        while (split < members.size() - 1 && half + members[split]->count < total * 0.5)
            half += members[split++]->count;

        split = juce::jlimit ((size_t) 1, members.size() - 1, split);

        Box upper;
        upper.members.assign (members.begin() + (std::ptrdiff_t) split, members.end());
        members.resize (split);
        widest->members = std::move (members);
        measure (*widest);
        measure (upper);
        boxes.push_back (std::move (upper));
    }

    std::vector<std::array<float, 4>> palette;

    for (auto& box : boxes)
    {
        std::array<double, 4> sum {};

        for (auto* b : box.members)
            for (size_t c = 0; c < 4; ++c)
                sum[c] += b->sum[c];

        // The initial entry is the box's weighted mean, still premultiplied.
        palette.push_back ({ (float) (sum[0] / box.weight), (float) (sum[1] / box.weight),
                             (float) (sum[2] / box.weight), (float) (sum[3] / box.weight) });
    }

    // Each k-means pass assigns every bucket mean to its nearest entry by squared distance in
    // premultiplied ARGB, then moves each entry to the weighted mean of its members. An entry that
    // wins no bucket keeps its old value. paletteIndex holds the last pass's assignment, made
    // against the palette before its final update.
    for (int iteration = 0; iteration < 6; ++iteration)
    {
        std::vector<std::array<double, 5>> acc (palette.size());

        for (auto* b : all)
        {
            int best = 0;
            float bestDistance = std::numeric_limits<float>::max();

            for (size_t i = 0; i < palette.size(); ++i)
            {
                const float d = distance (b->mean, palette[i]);

                if (d < bestDistance)
                {
                    bestDistance = d;
                    best = (int) i;
                }
            }

            b->paletteIndex = best;
            auto& a = acc[(size_t) best];

            for (size_t c = 0; c < 4; ++c)
                a[c] += b->sum[c];

            a[4] += b->count;
        }

        for (size_t i = 0; i < palette.size(); ++i)
            if (acc[i][4] > 0.0)
                for (size_t c = 0; c < 4; ++c)
                    palette[i][c] = (float) (acc[i][c] / acc[i][4]);
    }

    result.red.push_back (0);
    result.green.push_back (0);
    result.blue.push_back (0);
    result.alpha.push_back (0);

    for (auto& p : palette)
    {
        // Undoes the premultiplication as channel = premultiplied * 255 / alpha. For example,
        // alpha 128 with premultiplied red 64 gives 127.5, which rounds to 128. The floor of 1
        // avoids dividing by zero.
        const float a = juce::jmax (1.0f, p[0]);
        const auto channel = [a] (float premultiplied)
        {
            return (uint8_t) juce::jlimit (0, 255, juce::roundToInt (premultiplied * 255.0f / a));
        };

        // Alpha is clamped to at least 1, so only entry 0 is fully transparent.
        result.alpha.push_back ((uint8_t) juce::jlimit (1, 255, juce::roundToInt (p[0])));
        result.red.push_back (channel (p[1]));
        result.green.push_back (channel (p[2]));
        result.blue.push_back (channel (p[3]));
    }

    for (int y = 0; y < result.height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        auto* out = result.indices.data() + (size_t) y * (size_t) result.width;

        for (int x = 0; x < result.width; ++x)
            out[x] = line[x].getAlpha() == 0 ? 0 : (uint8_t) (buckets[keyOf (line[x])].paletteIndex + 1);
    }

    return result;
}
