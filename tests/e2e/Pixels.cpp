/*
 * Turns screenshots into numbers that a test can compare. The measures visit one pixel in four, on
 * even rows and columns, and the two averages divide by CountSampled, which must agree with what
 * ForEachPixel visits. Crop cuts out a part first when a test cares about one spot.
 */
#include "e2e/Pixels.h"

namespace
{
/// Every pixel of this many in each direction.
constexpr unsigned kStride = 2;

template <class Visit>
void ForEachPixel(const sf::Image& image, const Visit& visit)
{
    for (unsigned y = 0; y < image.getSize().y; y += kStride)
    {
        for (unsigned x = 0; x < image.getSize().x; x += kStride)
        {
            visit(x, y);
        }
    }
}

double CountSampled(const sf::Image& image)
{
    // Rounds up, because the loops start at 0: a width of 5 visits x = 0, 2 and 4, and (5 + 1) / 2
    // = 3.
    return static_cast<double>(((image.getSize().x + kStride - 1) / kStride) *
                               ((image.getSize().y + kStride - 1) / kStride));
}
} // namespace

sf::Image Crop(const sf::Image& image, const sf::IntRect& area)
{
    sf::Image part;
    part.create(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
    part.copy(image, 0, 0, area);
    return part;
}

double GetBrightness(const sf::Image& image)
{
    double sum = 0.0;
    ForEachPixel(image, [&](unsigned x, unsigned y) {
        const sf::Color color = image.getPixel(x, y);
        sum += (color.r + color.g + color.b) / 3.0;
    });
    return image.getSize().x != 0 ? sum / CountSampled(image) : 0.0;
}

double GetChange(const sf::Image& before, const sf::Image& after)
{
    // Images of unequal size count as wholly changed, which also keeps getPixel within `after`
    // below.
    if (before.getSize() != after.getSize() || before.getSize().x == 0)
    {
        return 1.0;
    }
    double changed = 0.0;
    ForEachPixel(before, [&](unsigned x, unsigned y) { changed += before.getPixel(x, y) != after.getPixel(x, y); });
    return changed / CountSampled(before);
}

std::size_t CountShotPixels(const sf::Image& image)
{
    std::size_t count = 0;
    ForEachPixel(image, [&](unsigned x, unsigned y) {
        const sf::Color color = image.getPixel(x, y);
        // Counts sampled pixels, so a solid 10 by 10 block adds 25.
        count += color.g > 180 && color.r < 100 && color.b < 100;
    });
    return count;
}
