#pragma once

#include <SFML/Graphics/Image.hpp>

/// That part of the image.
sf::Image Crop(const sf::Image& image, const sf::IntRect& area);

/// Mean of red, green and blue over the image, from 0 to 255.
double GetBrightness(const sf::Image& image);

/// The share of pixels that differ between two images of one size, from 0 to 1.
double GetChange(const sf::Image& before, const sf::Image& after);

/// Pixels of the first player's shots: the engine tints them pure green, which the sample's art doesn't have.
std::size_t CountShotPixels(const sf::Image& image);
