# The package around the compiled module: its text, types (__init__.pyi) and
# names are the module's own.
from . import _zentok
from ._zentok import LONGEST_WORD, __version__, explain, explain_text, translate, translate_many

__doc__ = _zentok.__doc__

__all__ = ["LONGEST_WORD", "__version__", "explain", "explain_text", "translate", "translate_many"]
