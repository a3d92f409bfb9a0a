"""Signed capsules, as board/flash/signed_capsule.cpp checks them."""

import os
import struct
import uuid

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec, padding, rsa
from cryptography.hazmat.primitives.asymmetric.utils import decode_dss_signature

from . import ImageError

KEY_BITS = 3072
PUBLIC_EXPONENT = 65537
_EC_COORDINATE = 32

_CAPSULE_GUID = uuid.UUID("4a3ca68b-7723-48fb-803d-578cc1fec44d")
_HEADER = struct.Struct("<16sIIIH2x")  # GUID, header size, flags, capsule size, image offset.
_MODEL_SIZE = 64
_SIGNATURE_SIZES = {"Rsa3072": KEY_BITS // 8, "EcdsaP256": 2 * _EC_COORDINATE}


def new_key():
    return rsa.generate_private_key(PUBLIC_EXPONENT, KEY_BITS)


def save_key(key, path):
    pem = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8, serialization.NoEncryption())
    with open(path, "xb", opener=lambda name, flags: os.open(name, flags, 0o600)) as file:
        file.write(pem)


def load_key(path):
    """The private or public key in a PEM file."""
    pem = path.read_bytes()
    try:
        private = b"PRIVATE KEY" in pem
        return serialization.load_pem_private_key(pem, None) if private else serialization.load_pem_public_key(pem)
    except (ValueError, TypeError) as error:
        raise ImageError(f"{path} holds no key that can be read without a password") from error


def public_key(key):
    """The kind of the key, as the flash driver names it, and the bytes that it checks signatures with."""
    public = key.public_key() if hasattr(key, "public_key") else key
    if isinstance(public, rsa.RSAPublicKey) and \
            (public.key_size, public.public_numbers().e) == (KEY_BITS, PUBLIC_EXPONENT):
        return "Rsa3072", public.public_numbers().n.to_bytes(KEY_BITS // 8, "big")
    if isinstance(public, ec.EllipticCurvePublicKey) and isinstance(public.curve, ec.SECP256R1):
        return "EcdsaP256", public.public_bytes(serialization.Encoding.X962,
                                                serialization.PublicFormat.UncompressedPoint)
    raise ImageError(f"the key must be RSA-{KEY_BITS} with the exponent {PUBLIC_EXPONENT}, or ECDSA P-256")


def _signature(key, signed):
    if isinstance(key, rsa.RSAPrivateKey):
        return key.sign(signed, padding.PKCS1v15(), hashes.SHA256())
    if isinstance(key, ec.EllipticCurvePrivateKey):
        r, s = decode_dss_signature(key.sign(signed, ec.ECDSA(hashes.SHA256())))
        return r.to_bytes(_EC_COORDINATE, "big") + s.to_bytes(_EC_COORDINATE, "big")
    raise ImageError("signing needs the private key")


def sign(image, model, key):
    kind, _ = public_key(key)
    if len(model) >= _MODEL_SIZE or not model.isascii():
        raise ImageError(f"the model must be ASCII and shorter than {_MODEL_SIZE} characters")
    image_offset = _HEADER.size + _MODEL_SIZE + _SIGNATURE_SIZES[kind]
    head = _HEADER.pack(_CAPSULE_GUID.bytes_le, _HEADER.size, 0, image_offset + len(image), image_offset)
    head += model.encode().ljust(_MODEL_SIZE, b"\0")
    return head + _signature(key, head + image) + image
