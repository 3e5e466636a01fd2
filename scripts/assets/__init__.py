"""The drawing and synthesis behind make_assets.py."""
